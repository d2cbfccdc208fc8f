# vesko_target(NAME [LOCAL_OUTPUT]): what every target built from our own sources gets.
#
# Our warnings (VESKO_WARNINGS, errors outside MSVC), for our code only: third-party headers
# come in as system headers. Programs go to the top of the build folder, beside data/, so they
# run from there as they are; LOCAL_OUTPUT keeps a program that only the tests run in its own
# folder's build directory instead.
function(vesko_target name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "LOCAL_OUTPUT" "" "")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "vesko_target(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    target_compile_options(${name} PRIVATE ${VESKO_WARNINGS})
    if(arg_LOCAL_OUTPUT)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    else()
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    endif()
endfunction()
