# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads), for Varnel and
# for the libraries scripts/windows builds for it. Libraries are looked up under the prefixes
# in CMAKE_FIND_ROOT_PATH only; programs run during the build come from the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The static Windows builds of SDL2, libepoxy and GoogleTest that scripts/windows makes: a
# list of install prefixes, taken from the environment when first configured.
set(VARNEL_WINDOWS_DEPS "$ENV{VARNEL_WINDOWS_DEPS}" CACHE STRING "Prefixes of the Windows libraries")
list(APPEND CMAKE_FIND_ROOT_PATH ${VARNEL_WINDOWS_DEPS})
