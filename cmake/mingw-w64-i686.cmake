# Cross build for i686 Windows with mingw-w64:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake ...
set(RAVOLA_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/MingwW64Toolchain.cmake)
