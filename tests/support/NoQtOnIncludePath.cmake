# Fails when the include path of a test executable (a ;-list in the file
# INCLUDES, as the build generated it for TARGET) names Qt's headers or a
# folder of the Qt backend in the sources under SOURCE (platform/toolkit/qt,
# tests/support/qt).
file(READ ${INCLUDES} dirs)
if(dirs STREQUAL "")
    message(FATAL_ERROR "${TARGET}: no include path in ${INCLUDES}")
endif()
foreach(dir IN LISTS dirs)
    cmake_path(GET dir FILENAME name)
    string(FIND "${dir}" "${SOURCE}/" at)
    if(dir MATCHES "/[Qq]t[0-9]+(/|$)" OR name MATCHES "^Qt[A-Z]" OR (at EQUAL 0 AND name STREQUAL "qt"))
        message(FATAL_ERROR "${TARGET} has ${dir} on its include path")
    endif()
endforeach()
