# Packs the Linux release archive (run by the vesko-linux-tar target with cmake -P).
foreach(input EXE DATA README DESKTOP ICON STAGE TAR SOURCE_DIR)
    if(NOT DEFINED ${input})
        message(FATAL_ERROR "LinuxReleaseTar.cmake needs -D${input}=...")
    endif()
endforeach()

# What every desktop has, and must come from the desktop itself: the C and C++ runtimes, the
# GL driver (matched to the machine's graphics), the window system's client libraries, the
# sound server's client libraries and the system libraries beneath them, all under names that
# have stayed the same for years. Loading our copies in their place would set them against the
# desktop's own driver and server. Everything else SDL2 and SDL2_mixer load travels with them:
# GLVND's libOpenGL.so.0 (a desktop may have only libGL.so.1), and the codecs, whose names
# change between releases (Debian 12's SDL2_mixer wants libFLAC.so.12, Debian 13 has .so.14).
set(desktop_libraries
    linux-vdso ld-linux-x86-64 libc libm libdl libpthread librt libresolv libgcc_s libstdc\\+\\+
    libGL libGLX libGLdispatch libEGL libgbm libdrm
    libX11 libX11-xcb libxcb libXau libXdmcp libXext libXrender libXfixes libXi libXcursor libXrandr
    libwayland-client libwayland-cursor libwayland-egl libwayland-server libxkbcommon
    libasound libpulse libpulsecommon-[0-9.]+ libpulse-simple libasyncns libsndfile
    libdbus-1 libsystemd libcap libgcrypt libgpg-error liblzma libzstd liblz4 libbsd libmd libexpat libffi libz
    libglib-2.0 libgobject-2.0 libgmodule-2.0 libpcre2-8 libtinfo libselinux)
list(JOIN desktop_libraries "|" pattern)
set(desktop_pattern "^(${pattern})\\.so")

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/vesko/lib/licences)
file(COPY ${EXE} DESTINATION ${STAGE}/vesko)
if(STRIP)
    execute_process(COMMAND ${STRIP} ${STAGE}/vesko/vesko RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Could not strip vesko")
    endif()
endif()

# Every library the program loads, named by the dynamic linker: "name => /path (address)".
execute_process(COMMAND ldd ${EXE} OUTPUT_VARIABLE linked RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ldd could not read ${EXE}")
endif()
string(REPLACE "\n" ";" lines "${linked}")
set(bundled "")
foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*([^ ]+) => (/[^ ]+)")
        set(name ${CMAKE_MATCH_1})
        set(path ${CMAKE_MATCH_2})
        if(NOT name MATCHES "${desktop_pattern}")
            file(COPY_FILE ${path} ${STAGE}/vesko/lib/${name})
            list(APPEND bundled ${name})
            # Its licence, as the Debian package that holds it states it. The package may name
            # the file under /usr where the linker found it under /lib, or the other way round.
            string(REGEX REPLACE "^/usr/" "/" short ${path})
            execute_process(COMMAND dpkg -S ${short} /usr${short} OUTPUT_VARIABLE owner ERROR_QUIET)
            if(owner MATCHES "^([^:,]+)[:,]")
                set(package ${CMAKE_MATCH_1})
                if(EXISTS /usr/share/doc/${package}/copyright)
                    file(COPY_FILE /usr/share/doc/${package}/copyright ${STAGE}/vesko/lib/licences/${package}.txt)
                endif()
            else()
                message(FATAL_ERROR "No Debian package says it holds ${path}: its licence cannot go with it")
            endif()
        endif()
    elseif(line MATCHES "not found")
        message(FATAL_ERROR "A library of the program is missing here: ${line}")
    endif()
endforeach()
if(NOT bundled MATCHES "libSDL2-2\\.0\\.so" OR NOT bundled MATCHES "libSDL2_mixer")
    message(FATAL_ERROR "SDL2 and SDL2_mixer were not found among the program's libraries: ${bundled}")
endif()

file(COPY ${DATA}/ DESTINATION ${STAGE}/vesko/data)
file(COPY_FILE ${README} ${STAGE}/vesko/README.txt)
file(COPY ${DESKTOP} ${ICON} DESTINATION ${STAGE}/vesko)

# The same bytes from the same sources: entries sorted by name, every file dated by the sources'
# last commit, owned by root, with fixed modes, and no name or time in the gzip header.
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseDate.cmake)
vesko_release_epoch(epoch ${SOURCE_DIR})
vesko_normalise_files(${STAGE}/vesko ${epoch})
file(REMOVE ${TAR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
        tar --create --format=gnu --sort=name --mtime=@${epoch} --owner=0 --group=0 --numeric-owner vesko
    COMMAND gzip -9 --no-name
    WORKING_DIRECTORY ${STAGE} OUTPUT_FILE ${TAR} RESULTS_VARIABLE results)
if(NOT results STREQUAL "0;0")
    message(FATAL_ERROR "Could not write ${TAR}")
endif()
list(LENGTH bundled count)
message(STATUS "Wrote ${TAR} with ${count} libraries in lib/")
