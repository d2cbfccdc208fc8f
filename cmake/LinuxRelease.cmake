# The Linux program for people who do not build it.
#
# cmake --install <build> --prefix P puts the program in P/bin, its data in P/share/vesko/data
# (where the program looks when no data/ is beside it), and its desktop entry and icon where
# desktops look for them.
#
# cmake --build <build> --target vesko-linux-tar writes vesko-<version>-linux-x86_64.tar.gz: one
# folder, vesko/, with the program, data/, lib/ (SDL2, SDL2_mixer and what they need that a
# desktop lacks, with their licences), README.txt, vesko.desktop and vesko.png. SHA256SUMS
# beside it lists the release files of the folder.
include(GNUInstallDirs)

# README.txt of every release, with the version in it.
set(VESKO_README ${CMAKE_BINARY_DIR}/README.txt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vesko-readme.txt ${VESKO_README} @ONLY)

install(TARGETS vesko RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${VESKO_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vesko/data)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/vesko.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VESKO_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${VESKO_README} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The archive's program: the same as vesko, looking for libraries in lib/ beside itself first.
# An old-style run path (DT_RPATH) also serves the libraries those load in turn, which a
# DT_RUNPATH would not.
add_executable(vesko-portable EXCLUDE_FROM_ALL ${VESKO_SOURCE_DIR}/src/platform/sdl/main.cpp)
target_link_libraries(vesko-portable PRIVATE vesko_core)
vesko_target(vesko-portable)
target_link_options(vesko-portable PRIVATE LINKER:--disable-new-dtags)
set_target_properties(vesko-portable PROPERTIES
    OUTPUT_NAME vesko
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/portable
    BUILD_RPATH "\$ORIGIN/lib")

set(VESKO_LINUX_TAR ${CMAKE_BINARY_DIR}/vesko-${PROJECT_VERSION}-linux-x86_64.tar.gz)
add_custom_target(vesko-linux-tar
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:vesko-portable> -DSTRIP=${CMAKE_STRIP} -DDATA=${VESKO_DATA_DIR}
        -DREADME=${VESKO_README} -DDESKTOP=${CMAKE_CURRENT_LIST_DIR}/vesko.desktop
        -DICON=${VESKO_ICON} -DSTAGE=${CMAKE_BINARY_DIR}/release-linux -DTAR=${VESKO_LINUX_TAR}
        -DSOURCE_DIR=${VESKO_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/LinuxReleaseTar.cmake
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_BINARY_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/ReleaseSums.cmake
    DEPENDS vesko-portable
    COMMENT "Packing vesko-${PROJECT_VERSION}-linux-x86_64.tar.gz"
    VERBATIM)
# The archive packs the data and the icon beside the program.
add_dependencies(vesko-linux-tar data icon)

# The Debian package (vesko-deb).
include(${CMAKE_CURRENT_LIST_DIR}/DebianPackage.cmake)
