# cmake -DSOURCE=<folder> -DDESTINATION=<folder> -P CopyMissingFiles.cmake
# Copies every file of SOURCE into DESTINATION unless a file of that name is there.
file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(file IN LISTS files)
    if(NOT EXISTS "${DESTINATION}/${file}")
        get_filename_component(folder "${DESTINATION}/${file}" DIRECTORY)
        file(MAKE_DIRECTORY "${folder}")
        file(COPY "${SOURCE}/${file}" DESTINATION "${folder}")
    endif()
endforeach()
