# cmake -DFOLDER=<page folder> -P WebPageFiles.cmake: writes vesko-files.js into the page's
# folder, every file the page loads (the module and data/) with its size in bytes, so that the
# page's loading bar knows the whole before the first byte arrives.
if(NOT FOLDER OR NOT IS_DIRECTORY "${FOLDER}/data")
    message(FATAL_ERROR "WebPageFiles.cmake: FOLDER (${FOLDER}) is not a page folder with data/")
endif()
file(GLOB data RELATIVE "${FOLDER}" "${FOLDER}/data/*")
list(SORT data)
set(entries)
set(total 0)
foreach(name vesko.js vesko.wasm ${data})
    file(SIZE "${FOLDER}/${name}" size)
    list(APPEND entries "  \"${name}\": ${size}")
    math(EXPR total "${total} + ${size}")
endforeach()
list(JOIN entries ",\n" body)
file(WRITE "${FOLDER}/vesko-files.js"
    "// Written by the build: the files the page loads and their sizes in bytes (${total} in all).\n"
    "window.veskoFiles = {\n${body}\n};\n")
