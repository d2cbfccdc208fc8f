# The release archive of the Windows build: vesko-win32.zip holds one folder, vesko/, with
# vesko.exe, the data/ folder it reads and a short README.txt.
# Build it with: cmake --build <build> --target vesko-win32-zip

# The data is made by the Linux build's tools (it cannot be made by the cross build).
set(VESKO_HOST_BUILD_DIR "${VESKO_SOURCE_DIR}/build" CACHE PATH
    "The Linux build of the same tree: its data/ folder and the Linux halves of the Windows tests")
set(VESKO_DATA_DIR "${VESKO_HOST_BUILD_DIR}/data" CACHE PATH "The data/ folder that goes into the release")
set(VESKO_RELEASE_ZIP ${CMAKE_BINARY_DIR}/vesko-win32.zip)

# Always made afresh: the data folder is another build's output and may have changed.
add_custom_target(vesko-win32-zip
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:vesko> -DSTRIP=${CMAKE_STRIP} -DDATA=${VESKO_DATA_DIR}
        -DREADME=${CMAKE_CURRENT_LIST_DIR}/vesko-readme.txt -DSTAGE=${CMAKE_BINARY_DIR}/release
        -DZIP=${VESKO_RELEASE_ZIP} -P ${CMAKE_CURRENT_LIST_DIR}/Win32ReleaseZip.cmake
    DEPENDS vesko
    COMMENT "Packing vesko-win32.zip"
    VERBATIM)
