# Desktop integration and the Debian packages.
#
# `cmake --install` puts, beside the program folder <prefix>/lib/corvane that
# src/app and drivers/ install, the menu entry, the icons and the manual page in
# <prefix>/share and the headers for driver and plug-in authors in <prefix>/include/corvane. From a Release
# build, `cpack` (or `cmake --build <build> --target package`) then makes two packages:
#
#   corvane_<version>_amd64.deb   everything installed without a component: the
#                                 program, its drivers, the demo device, the menu
#                                 entry, the icons and the manual page; its dependencies are those
#                                 dpkg-shlibdeps finds for its binaries
#   corvane-dev_<version>_all.deb the headers (component "dev")
include(GNUInstallDirs)

set(CORVANE_PACKAGE_MAINTAINER "Corvane developers <developers@corvane.org>" CACHE STRING
    "The maintainer named by the Debian packages")

install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/corvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/desktop/icons/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/corvane
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)

# The manual page and, since every Debian package carries its copyright file and, as a
# native package, its changelog, those two; compressed as Debian wants (gzip -9n).
set(corvane_package_files ${CMAKE_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in
               ${corvane_package_files}/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/desktop/corvane.1 ${corvane_package_files}/corvane.1
               COPYONLY)
foreach(file changelog corvane.1)
    execute_process(COMMAND gzip -9nf ${corvane_package_files}/${file}
                    RESULT_VARIABLE corvane_gzip_result)
    if(NOT corvane_gzip_result EQUAL 0)
        message(FATAL_ERROR "gzip could not compress ${corvane_package_files}/${file}")
    endif()
endforeach()
install(FILES ${corvane_package_files}/corvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
foreach(package corvane corvane-dev)
    if(package STREQUAL "corvane")
        set(component Unspecified)
    else()
        set(component dev)
    endif()
    install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright
                  ${corvane_package_files}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "Corvane")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${CORVANE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_COMPONENTS_ALL Unspecified dev)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
if(DEFINED CORVANE_WEB_PAGE)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CORVANE_WEB_PAGE}")
endif()

set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME corvane)
set(CPACK_DEBIAN_UNSPECIFIED_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_SHLIBDEPS ON)
set(CPACK_COMPONENT_UNSPECIFIED_DESCRIPTION
    "scripted behaviour for the buttons of input devices
Corvane gives the buttons of remote controls, keyboards and mice with extra
keys scripted behaviour. It runs behind an icon in the notification area,
takes button events from per-device driver libraries and runs each button's
script: conditions on variables and on the foreground window, key and mouse
synthesis, launching programs, window commands, volume, profile switches and
plug-in actions. A configuration window edits profiles and scripts.
.
The package holds the program, the pipe, evdev and LIRC drivers and a demo
remote control. Each user's devices and profiles are kept in
~/.config/corvane, plug-ins in ~/.local/share/corvane.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME corvane-dev)
set(CPACK_DEBIAN_DEV_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_ARCHITECTURE all)
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "headers for Corvane driver and plug-in libraries
Corvane gives the buttons of input devices scripted behaviour. These C headers
declare what a driver library, which serves one device, and a plug-in library,
which adds actions and special variables, export to Corvane and receive from
it. They compile as C and C++.")

include(CPack)
