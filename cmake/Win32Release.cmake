# The release archive of the Windows build: vesko-<version>-win32.zip holds one folder, vesko/,
# with vesko.exe, the data/ folder it reads and a short README.txt; SHA256SUMS beside it.
# Build it with: cmake --build <build> --target vesko-win32-zip

# The data and the icon are made by the Linux build's tools (they cannot be made by the cross
# build).
set(VESKO_HOST_BUILD_DIR "${VESKO_SOURCE_DIR}/build" CACHE PATH
    "The Linux build of the same tree: its data/ folder and the Linux halves of the Windows tests")
set(VESKO_DATA_DIR "${VESKO_HOST_BUILD_DIR}/data" CACHE PATH "The data/ folder that goes into the release")
set(VESKO_WINDOWS_ICON "${VESKO_HOST_BUILD_DIR}/vesko.ico" CACHE FILEPATH "The program's icon, made by the Linux build")
set(VESKO_RELEASE_ZIP ${CMAKE_BINARY_DIR}/vesko-${PROJECT_VERSION}-win32.zip)

# The program's icon and version information.
if(NOT EXISTS ${VESKO_WINDOWS_ICON})
    message(FATAL_ERROR "No ${VESKO_WINDOWS_ICON}: build the Linux tree first (its icon target makes it), "
        "or point VESKO_WINDOWS_ICON at an icon.")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/vesko.rc.in ${CMAKE_BINARY_DIR}/vesko.rc @ONLY)
target_sources(vesko PRIVATE ${CMAKE_BINARY_DIR}/vesko.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/vesko.rc PROPERTIES OBJECT_DEPENDS ${VESKO_WINDOWS_ICON})

# README.txt of every release, with the version in it.
set(VESKO_README ${CMAKE_BINARY_DIR}/README.txt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vesko-readme.txt ${VESKO_README} @ONLY)

find_program(VESKO_ZIP zip)
# Always made afresh: the data folder is another build's output and may have changed.
add_custom_target(vesko-win32-zip
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:vesko> -DSTRIP=${CMAKE_STRIP} -DDATA=${VESKO_DATA_DIR}
        -DREADME=${VESKO_README} -DSTAGE=${CMAKE_BINARY_DIR}/release -DZIP=${VESKO_RELEASE_ZIP}
        -DZIP_PROGRAM=${VESKO_ZIP} -DSOURCE_DIR=${VESKO_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/Win32ReleaseZip.cmake
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_BINARY_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/ReleaseSums.cmake
    DEPENDS vesko
    COMMENT "Packing vesko-${PROJECT_VERSION}-win32.zip"
    VERBATIM)
