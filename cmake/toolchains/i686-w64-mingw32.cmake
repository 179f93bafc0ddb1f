# Cross-compiles Corvane for 32-bit Windows with Debian's MinGW-w64 (the posix thread
# model, for std::thread and std::mutex). The runtime libraries are linked statically,
# so the executable and the test libraries need nothing beside them but Windows' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(corvane_mingw_prefix i686-w64-mingw32)
set(CMAKE_C_COMPILER ${corvane_mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${corvane_mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${corvane_mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${corvane_mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
# Driver and plug-in libraries export their stdcall functions under the plain names
# the host looks up ("CRVNP_Start", not "_CRVNP_Start@4").
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -Wl,--kill-at")

# Test programs run under Wine, through a runner that gives each build folder its own
# Wine prefix.
get_filename_component(corvane_source_root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${corvane_source_root}/scripts/windows/wine-run")
