# The Debian package: cmake --build <build> --target vesko-deb writes vesko_<version>_<arch>.deb
# (the program in /usr/games, its data in /usr/share/games/vesko, the desktop entry, icon,
# manual page, copyright and changelog), its dependencies found by dpkg-shlibdeps from what the
# program links; SHA256SUMS beside it lists the release files of the folder.
set(VESKO_MAINTAINER "kwo <kwo@vesko.example>" CACHE STRING "The Debian package's maintainer, name <address>")
find_program(VESKO_DPKG_DEB dpkg-deb)
find_program(VESKO_DPKG_SHLIBDEPS dpkg-shlibdeps)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE VESKO_DEB_ARCH
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)

# The packaged program is linked as Debian links its programs: its relocations read-only once
# loaded.
target_link_options(vesko PRIVATE LINKER:-z,relro LINKER:-z,now)

set(VESKO_DEB ${CMAKE_BINARY_DIR}/vesko_${PROJECT_VERSION}_${VESKO_DEB_ARCH}.deb)
add_custom_target(vesko-deb
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:vesko> -DSTRIP=${CMAKE_STRIP} -DDATA=${VESKO_DATA_DIR}
        -DREADME=${VESKO_README} -DDESKTOP=${CMAKE_CURRENT_LIST_DIR}/vesko.desktop -DICON=${VESKO_ICON}
        -DTEMPLATES=${CMAKE_CURRENT_LIST_DIR}/debian -DSTAGE=${CMAKE_BINARY_DIR}/release-deb -DDEB=${VESKO_DEB}
        -DVERSION=${PROJECT_VERSION} -DARCHITECTURE=${VESKO_DEB_ARCH} -DMAINTAINER=${VESKO_MAINTAINER}
        -DDPKG_DEB=${VESKO_DPKG_DEB} -DDPKG_SHLIBDEPS=${VESKO_DPKG_SHLIBDEPS} -DSOURCE_DIR=${VESKO_SOURCE_DIR}
        -P ${CMAKE_CURRENT_LIST_DIR}/DebianPackageBuild.cmake
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_BINARY_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/ReleaseSums.cmake
    DEPENDS vesko
    COMMENT "Packing vesko_${PROJECT_VERSION}_${VESKO_DEB_ARCH}.deb"
    VERBATIM)
add_dependencies(vesko-deb data icon)
