# Packs the release archive (run by the vesko-win32-zip target with cmake -P).
foreach(input EXE DATA README STAGE ZIP ZIP_PROGRAM SOURCE_DIR)
    if(NOT DEFINED ${input})
        message(FATAL_ERROR "Win32ReleaseZip.cmake needs -D${input}=...")
    endif()
endforeach()
if(NOT EXISTS ${DATA}/zik.mp3)
    message(FATAL_ERROR "No data in ${DATA}: build the Linux tree first (it makes data/), "
        "or point VESKO_DATA_DIR at a data folder.")
endif()
if(NOT ZIP_PROGRAM)
    message(FATAL_ERROR "The Windows archive is written by Info-ZIP's zip (Debian: zip)")
endif()

# Every file is dated by the sources' last commit; strip writes that date into the program's
# header too (it would write the time it runs).
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseDate.cmake)
vesko_release_epoch(epoch ${SOURCE_DIR})
set(ENV{SOURCE_DATE_EPOCH} ${epoch})

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/vesko)
file(COPY ${EXE} DESTINATION ${STAGE}/vesko)
# The build keeps its debugging information; the release does without.
if(STRIP)
    get_filename_component(name ${EXE} NAME)
    execute_process(COMMAND ${STRIP} ${STAGE}/vesko/${name} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Could not strip ${name}")
    endif()
endif()
file(COPY ${DATA}/ DESTINATION ${STAGE}/vesko/data)
# Windows line ends, for Notepad.
file(READ ${README} text)
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${STAGE}/vesko/README.txt "${text}")

# The same bytes from the same sources: files in sorted order, every one dated by the sources'
# last commit (a zip keeps local times: read as UTC), with fixed modes, and no owners or extra
# times (-X).
vesko_normalise_files(${STAGE}/vesko ${epoch})
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/vesko/*)
list(SORT files)
list(JOIN files "\n" listing)
file(WRITE ${STAGE}/files.txt "${listing}\n")
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_PROGRAM} -q -X -9 ${ZIP} -@
    INPUT_FILE ${STAGE}/files.txt WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Could not write ${ZIP}")
endif()
message(STATUS "Wrote ${ZIP}")
