# vesko_release_epoch(VAR SOURCE_DIR): the moment every file of a release is dated, in seconds
# since 1970: SOURCE_DATE_EPOCH when the caller sets it, else the time of the sources' last
# commit, else the time of the top CMakeLists.txt (sources unpacked without their history).
# The same sources thus give the same archives, whenever and wherever they are built.
function(vesko_release_epoch var source_dir)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(epoch $ENV{SOURCE_DATE_EPOCH})
    else()
        execute_process(COMMAND git -C ${source_dir} log -1 --format=%ct
            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result ERROR_QUIET)
        if(NOT result EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
            file(TIMESTAMP ${source_dir}/CMakeLists.txt epoch "%s" UTC)
        endif()
    endif()
    if(NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: ${epoch}")
    endif()
    set(${var} ${epoch} PARENT_SCOPE)
endfunction()

# vesko_normalise_files(FOLDER EPOCH): every file and folder under FOLDER dated EPOCH, readable by
# all and writable by its owner only, programs and folders executable: what the packer's umask
# and the build's clock left there does not reach the archive.
function(vesko_normalise_files folder epoch)
    execute_process(COMMAND chmod -R u=rwX,go=rX ${folder} RESULT_VARIABLE result)
    if(result EQUAL 0)
        execute_process(COMMAND find ${folder} -exec touch -h -d @${epoch} {} + RESULT_VARIABLE result)
    endif()
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Could not set the modes and dates of the files in ${folder}")
    endif()
endfunction()
