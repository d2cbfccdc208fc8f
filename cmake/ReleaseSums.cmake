# Writes SHA256SUMS in a folder for the release files it holds (run with cmake -P -DFOLDER=...,
# after each release file is written): "checksum  name" a line, sorted by name, as
# `sha256sum -c` reads it.
if(NOT DEFINED FOLDER)
    message(FATAL_ERROR "ReleaseSums.cmake needs -DFOLDER=...")
endif()
file(GLOB names RELATIVE ${FOLDER} ${FOLDER}/vesko-*.tar.gz ${FOLDER}/vesko-*.zip ${FOLDER}/vesko_*.deb)
list(SORT names)
set(text "")
foreach(name IN LISTS names)
    file(SHA256 ${FOLDER}/${name} sum)
    string(APPEND text "${sum}  ${name}\n")
endforeach()
file(WRITE ${FOLDER}/SHA256SUMS "${text}")
