# Writes OUTPUT, a C++ source that defines CLASS::all(), the bytes of FILES
# ("|" between them) under their file names (see FileTable.cmake).
#   cmake -DOUTPUT=... -DCLASS=... -DHEADER=... -DFILES=a|b -P WriteFileTable.cmake
string(REPLACE "|" ";" files "${FILES}")
set(text "// Written by the build from the files it names (cmake/WriteFileTable.cmake).\n")
string(APPEND text "#include \"${HEADER}\"\n\nnamespace {\n\n")
set(entries "")
set(index 0)
foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    if(NOT name MATCHES "^[A-Za-z0-9_.-]+$")
        message(FATAL_ERROR "${file}: a carried file's name is letters, digits, '_', '.' and '-'")
    endif()
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" digits)
    if(digits EQUAL 0)
        message(FATAL_ERROR "${file}: a carried file is not empty")
    endif()
    # Sixteen bytes a line.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
    string(APPEND text "// ${name}\nconstexpr unsigned char file${index}[] = {\n    ${bytes}\n};\n\n")
    string(APPEND entries "    {u\"${name}\", file${index}},\n")
    math(EXPR index "${index} + 1")
endforeach()
string(APPEND text "constexpr ${CLASS}::Entry table[] = {\n${entries}};\n\n} // namespace\n\n")
string(APPEND text "std::span<const ${CLASS}::Entry> ${CLASS}::all() {\n    return table;\n}\n")
# Rewritten only when it changes, so an unchanged table is not compiled again.
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${text}" @ONLY)
