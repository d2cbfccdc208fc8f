# Packs the release archive (run by the vesko-win32-zip target with cmake -P).
foreach(input EXE DATA README STAGE ZIP)
    if(NOT DEFINED ${input})
        message(FATAL_ERROR "Win32ReleaseZip.cmake needs -D${input}=...")
    endif()
endforeach()
if(NOT EXISTS ${DATA}/zik.mp3)
    message(FATAL_ERROR "No data in ${DATA}: build the Linux tree first (it makes data/), "
        "or point VESKO_DATA_DIR at a data folder.")
endif()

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

file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip vesko
    WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Could not write ${ZIP}")
endif()
message(STATUS "Wrote ${ZIP}")
