# Fuzz builds (CORVANE_FUZZ). Everything the project compiles gets libFuzzer's coverage
# together with AddressSanitizer and UndefinedBehaviorSanitizer, so that the fuzz
# targets see into the libraries they call; the targets themselves link libFuzzer
# (fuzz/CMakeLists.txt). Needs clang: libFuzzer is part of clang's runtime.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR
        "CORVANE_FUZZ needs clang and libFuzzer: configure with CC=clang CXX=clang++")
endif()
if(CORVANE_TSAN)
    message(FATAL_ERROR "CORVANE_FUZZ and CORVANE_TSAN cannot be combined")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
