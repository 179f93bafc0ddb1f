# Third-party code for the Windows build, compiled from Debian's sources because
# Debian packages no MinGW builds of it:
# - pugixml from Debian's source package (scripts/windows/fetch-sources fetches it with
#   `apt-get source pugixml`), named by CORVANE_PUGIXML_SOURCE;
# - GoogleTest from /usr/src/googletest (package googletest), for the tests.
set(CORVANE_PUGIXML_SOURCE "" CACHE PATH
    "Unpacked pugixml source package (the folder holding src/pugixml.cpp)")
if(NOT EXISTS "${CORVANE_PUGIXML_SOURCE}/src/pugixml.cpp")
    message(FATAL_ERROR
        "The Windows build compiles pugixml from Debian's source package: run "
        "scripts/windows/fetch-sources and pass the folder it prints as "
        "-DCORVANE_PUGIXML_SOURCE=<folder>")
endif()
add_library(corvane_pugixml STATIC "${CORVANE_PUGIXML_SOURCE}/src/pugixml.cpp")
target_include_directories(corvane_pugixml SYSTEM PUBLIC "${CORVANE_PUGIXML_SOURCE}/src")
add_library(pugixml::pugixml ALIAS corvane_pugixml)

if(CORVANE_BUILD_TESTS)
    set(CORVANE_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH
        "GoogleTest sources (Debian package googletest)")
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory("${CORVANE_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest"
                     EXCLUDE_FROM_ALL SYSTEM)  # defines the GTest:: targets
endif()
