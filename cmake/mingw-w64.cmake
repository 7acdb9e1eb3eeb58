# Cross-builds the core and its tests for 64-bit Windows with Debian's
# MinGW-w64 compiler.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-compilers.cmake)
# The C++ runtime linked in, so that the programs run without MinGW's DLLs
# beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
