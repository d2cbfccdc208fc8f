# Makes the Debian package (run by the vesko-deb target with cmake -P).
foreach(input EXE STRIP DATA README DESKTOP ICON TEMPLATES STAGE DEB VERSION ARCHITECTURE MAINTAINER
        DPKG_DEB DPKG_SHLIBDEPS SOURCE_DIR)
    if(NOT DEFINED ${input} OR "${${input}}" STREQUAL "" OR "${${input}}" MATCHES "NOTFOUND$")
        message(FATAL_ERROR "DebianPackageBuild.cmake needs -D${input}=... (dpkg-deb and dpkg-shlibdeps: Debian's dpkg-dev)")
    endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseDate.cmake)
vesko_release_epoch(epoch ${SOURCE_DIR})
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
set(ENV{LC_ALL} C)
set(PROJECT_VERSION ${VERSION})
string(TIMESTAMP RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP RELEASE_YEAR "%Y" UTC)
execute_process(COMMAND date -u -R -d @${epoch} OUTPUT_VARIABLE RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Failed: ${ARGN}")
    endif()
endfunction()

# What the package holds, under root/.
set(root ${STAGE}/root)
set(doc ${root}/usr/share/doc/vesko)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${root}/usr/games ${root}/usr/share/games/vesko ${root}/usr/share/applications
    ${root}/usr/share/icons/hicolor/256x256/apps ${root}/usr/share/man/man6 ${doc} ${root}/DEBIAN)
file(COPY_FILE ${EXE} ${root}/usr/games/vesko)
# As Debian strips a program: no debugging information, no compiler's notes.
run(${STRIP} --remove-section=.comment --remove-section=.note --strip-unneeded ${root}/usr/games/vesko)
file(COPY ${DATA} DESTINATION ${root}/usr/share/games/vesko)
file(COPY ${DESKTOP} DESTINATION ${root}/usr/share/applications)
file(COPY ${ICON} DESTINATION ${root}/usr/share/icons/hicolor/256x256/apps)
file(COPY ${README} DESTINATION ${doc})
configure_file(${TEMPLATES}/copyright ${doc}/copyright @ONLY)
configure_file(${TEMPLATES}/changelog.in ${doc}/changelog @ONLY)
configure_file(${TEMPLATES}/vesko.6.in ${root}/usr/share/man/man6/vesko.6 @ONLY)
run(gzip -9 --no-name ${doc}/changelog ${root}/usr/share/man/man6/vesko.6)

# The libraries' packages, from what the program links (dpkg-shlibdeps reads the symbols files
# of the packages installed here, and wants a debian/control to read beside it).
file(WRITE ${STAGE}/debian/control "Source: vesko\n\nPackage: vesko\nArchitecture: any\n")
execute_process(COMMAND ${DPKG_SHLIBDEPS} -O -e${root}/usr/games/vesko WORKING_DIRECTORY ${STAGE}
    OUTPUT_VARIABLE substvars RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT substvars MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps found no dependencies for the program")
endif()
set(DEPENDS ${CMAKE_MATCH_1})
if(NOT DEPENDS MATCHES "libsdl2-2\\.0-0" OR NOT DEPENDS MATCHES "libsdl2-mixer-2\\.0-0")
    message(FATAL_ERROR "SDL2 and SDL2_mixer are not among the package's dependencies: ${DEPENDS}")
endif()

# Fixed modes and dates before the sizes and sums are taken; dpkg-deb sorts the entries and
# makes root their owner.
vesko_normalise_files(${root} ${epoch})
execute_process(COMMAND du -sk --apparent-size --exclude=DEBIAN ${root} OUTPUT_VARIABLE size)
string(REGEX MATCH "^[0-9]+" INSTALLED_SIZE "${size}")
configure_file(${TEMPLATES}/control.in ${root}/DEBIAN/control @ONLY)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/usr/*)
list(SORT files)
set(sums "")
foreach(file IN LISTS files)
    file(MD5 ${root}/${file} sum)
    string(APPEND sums "${sum}  ${file}\n")
endforeach()
file(WRITE ${root}/DEBIAN/md5sums "${sums}")
vesko_normalise_files(${root}/DEBIAN ${epoch})

file(REMOVE ${DEB})
run(${DPKG_DEB} --root-owner-group -Zxz --build ${root} ${DEB})
message(STATUS "Wrote ${DEB}: Depends: ${DEPENDS}")
