# The show as a web page: <build>/web/ holds index.html with its script and style, the module
# (vesko.js and vesko.wasm), data/ and vesko-files.js (every file's size, for the loading bar),
# ready for any static web server.

# The data is made by the Linux build's tools (the browser build cannot run them).
set(VESKO_HOST_BUILD_DIR "${VESKO_SOURCE_DIR}/build" CACHE PATH
    "The Linux build of the same tree: its data/ folder and the reference frames of the page's tests")
set(VESKO_DATA_DIR "${VESKO_HOST_BUILD_DIR}/data" CACHE PATH "The data/ folder the page serves")
set(VESKO_WEB_DIR ${CMAKE_BINARY_DIR}/web)
set(VESKO_PAGE_SOURCE ${VESKO_SOURCE_DIR}/src/platform/web)

# The program's loop stays as it is: the calls that wait (a frame shown, a dialog answered, the
# music decoded) hand control back to the browser until they are done (Asyncify).
target_link_options(vesko PRIVATE
    -sASYNCIFY
    "-sASYNCIFY_IMPORTS=['vesko_page_wait_frame','vesko_page_wait_idle','vesko_page_ask','vesko_sound_load']"
    -sASYNCIFY_STACK_SIZE=65536
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    # Emscripten's guard against Safari handing back a canvas's other WebGL version names
    # WebGLRenderingContext, which a WebKit with WebGL turned off lacks, and throws there instead
    # of saying no context can be had. Each canvas here asks once, for WebGL 2.
    -sGL_WORKAROUND_SAFARI_GETCONTEXT_BUG=0
    -sALLOW_MEMORY_GROWTH=1
    -sINVOKE_RUN=0
    -sENVIRONMENT=web
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','callMain']"
    "-sEXPORTED_FUNCTIONS=['_main','_vesko_data_files','_vesko_step_clock','_vesko_grab_at']"
    --js-library ${VESKO_PAGE_SOURCE}/page.js)
set_property(TARGET vesko APPEND PROPERTY LINK_DEPENDS ${VESKO_PAGE_SOURCE}/page.js)
# Emscripten's linker runs Node.js scripts that need Debian's Node modules (acorn), which a
# Node.js from elsewhere (NodeSource's) does not look for.
set_property(TARGET vesko PROPERTY CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set_target_properties(vesko PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${VESKO_WEB_DIR})

# Always made afresh: the data folder is another build's output and may have changed.
add_custom_target(vesko-web ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VESKO_PAGE_SOURCE}/page/index.html
        ${VESKO_PAGE_SOURCE}/page/vesko-page.js ${VESKO_PAGE_SOURCE}/page/vesko.css ${VESKO_WEB_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${VESKO_WEB_DIR}/data
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${VESKO_DATA_DIR} ${VESKO_WEB_DIR}/data
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${VESKO_WEB_DIR} -P ${VESKO_SOURCE_DIR}/cmake/WebPageFiles.cmake
    DEPENDS vesko
    COMMENT "Putting the page together in ${VESKO_WEB_DIR}"
    VERBATIM)

# vesko.html beside the page: the page, its program and its data in one file, which plays opened
# from disk (tools/onefile). Made afresh with the page.
find_program(VESKO_NODE NAMES node nodejs REQUIRED)
add_custom_target(vesko-html ALL
    COMMAND ${VESKO_NODE} ${VESKO_SOURCE_DIR}/tools/onefile/onefile.js ${VESKO_WEB_DIR} ${VESKO_WEB_DIR}/vesko.html
    DEPENDS vesko-web
    COMMENT "Putting the page into one file, ${VESKO_WEB_DIR}/vesko.html"
    VERBATIM)
