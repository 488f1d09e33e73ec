# Files carried inside a program: the build writes a C++ source that holds
# each file's bytes under its name, standard library only, so the same table
# serves every system without a resource compiler.
#   ravola_file_table(target CLASS name HEADER header FILES file...)
# adds to `target` the generated `<name>Table.cpp`, which defines
# `std::span<const name::Entry> name::all()` over the files, in the order
# given, each named by its file name. `header` (included by the generated
# source) declares `name` with a `struct Entry { std::u16string_view name;
# std::span<const unsigned char> bytes; }`.
set(RAVOLA_FILE_TABLE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WriteFileTable.cmake)

function(ravola_file_table target)
    cmake_parse_arguments(PARSE_ARGV 1 TABLE "" "CLASS;HEADER" "FILES")
    set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/${TABLE_CLASS}Table.cpp)
    # A list in one argument of the command: its own separator, as ";"
    # would split it.
    string(REPLACE ";" "|" files "${TABLE_FILES}")
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DCLASS=${TABLE_CLASS}
                -DHEADER=${TABLE_HEADER} "-DFILES=${files}" -P ${RAVOLA_FILE_TABLE_SCRIPT}
        DEPENDS ${TABLE_FILES} ${RAVOLA_FILE_TABLE_SCRIPT}
        COMMENT "Writing the table of ${TABLE_CLASS}"
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
endfunction()
