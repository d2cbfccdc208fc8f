# Cross-compiles the show for 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686).
# Usage: cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(VESKO_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${VESKO_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${VESKO_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${VESKO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VESKO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained program: the C and C++ runtimes are linked in, so it needs only
# the DLLs every Windows has.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
