# The Qt windows of the Windows build: built when CORVANE_QT_WINDOWS_PREFIX names a
# static Qt 6 for 32-bit Windows, as scripts/build-qt-windows makes and prints. Its
# tools (moc, uic, rcc) are the host's, of the same version (qt6-base-dev-tools).
# Without it the Windows build makes the headless program only. Include from the
# folder above those that use Qt: its targets are seen there and below.
set(CORVANE_QT_WINDOWS_PREFIX "" CACHE PATH
    "Install prefix of a static Qt 6 for Windows (scripts/build-qt-windows); empty: headless only")
set(CORVANE_WINDOWS_GUI OFF)
if(WIN32 AND CORVANE_QT_WINDOWS_PREFIX)
    if(NOT EXISTS "${CORVANE_QT_WINDOWS_PREFIX}/lib/cmake/Qt6/Qt6Config.cmake")
        message(FATAL_ERROR "CORVANE_QT_WINDOWS_PREFIX=${CORVANE_QT_WINDOWS_PREFIX} holds no Qt 6; "
                            "scripts/build-qt-windows prints the prefix to give")
    endif()
    if(NOT QT_HOST_PATH)
        set(QT_HOST_PATH /usr CACHE PATH "Where the host's Qt tools are installed")
    endif()
    if(NOT QT_HOST_PATH_CMAKE_DIR)
        set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH
            "Where the host's Qt tools' CMake packages are")
    endif()
    # The prefix lies outside the toolchain's find root; searched as part of it.
    list(APPEND CMAKE_FIND_ROOT_PATH "${CORVANE_QT_WINDOWS_PREFIX}")
    list(APPEND CMAKE_PREFIX_PATH "${CORVANE_QT_WINDOWS_PREFIX}")
    # Found here, for the folders of both the windows and the program.
    find_package(Qt6 REQUIRED COMPONENTS Widgets)
    set(CORVANE_WINDOWS_GUI ON)
endif()
