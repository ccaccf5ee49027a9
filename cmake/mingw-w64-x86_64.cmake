# Cross-compiling for 64-bit Windows with Debian's mingw-w64, in its posix
# thread flavour (std::thread needs it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PREFIXO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PREFIXO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PREFIXO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${PREFIXO_MINGW}-windres)

# Headers and libraries from the cross sysroot and from what the build
# itself installs there; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${PREFIXO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
