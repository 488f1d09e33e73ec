# Cross build for x86_64 Windows with mingw-w64:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
set(RAVOLA_MINGW_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/MingwW64Toolchain.cmake)
