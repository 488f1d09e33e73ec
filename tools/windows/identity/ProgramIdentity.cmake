# The identity of a Windows program of Ravola's: the program's icon and a
# version resource with the project's version (from the root CMakeLists'
# project(Ravola VERSION ...)), in one resource script per program made from
# ProgramIdentity.rc. The programs carry no application manifest: the system's
# defaults suit them (a window that does not scale itself is scaled by the
# system on a scaled screen, so it keeps its size there).
#   ravola_windows_identity(target DESCRIPTION text)
# DESCRIPTION is the version resource's description (UTF-8; no quotes).
# Include this file once.
set(RAVOLA_IDENTITY_DIR ${CMAKE_CURRENT_LIST_DIR})

file(STRINGS ${RAVOLA_IDENTITY_DIR}/../../../CMakeLists.txt ravola_identity_project
    REGEX "^project\\(Ravola VERSION")
string(REGEX MATCH "([0-9]+)\\.([0-9]+)\\.([0-9]+)" RAVOLA_IDENTITY_VERSION
    "${ravola_identity_project}")
if(NOT RAVOLA_IDENTITY_VERSION)
    message(FATAL_ERROR "no version in the root CMakeLists.txt's project(Ravola VERSION ...)")
endif()
set(RAVOLA_IDENTITY_MAJOR ${CMAKE_MATCH_1})
set(RAVOLA_IDENTITY_MINOR ${CMAKE_MATCH_2})
set(RAVOLA_IDENTITY_PATCH ${CMAKE_MATCH_3})

# The icon, 16, 32, 48 and 256 pixels in one .ico, from the Linux icons (16
# pixels drawn down from the largest).
find_program(RAVOLA_CONVERT convert PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT RAVOLA_CONVERT)
    message(FATAL_ERROR "ImageMagick's convert is missing (scripts/install-deps windows)")
endif()
set(RAVOLA_IDENTITY_ICON ${CMAKE_BINARY_DIR}/identity/ravola.ico)
set(ravola_icons ${RAVOLA_IDENTITY_DIR}/../../../data/icons)
add_custom_command(OUTPUT ${RAVOLA_IDENTITY_ICON}
    COMMAND ${RAVOLA_CONVERT} ${ravola_icons}/256/hu.ravola.Ravola.png -resize 16x16
        ${CMAKE_BINARY_DIR}/identity/icon-16.png
    COMMAND ${RAVOLA_CONVERT} ${CMAKE_BINARY_DIR}/identity/icon-16.png
        ${ravola_icons}/32/hu.ravola.Ravola.png ${ravola_icons}/48/hu.ravola.Ravola.png
        ${ravola_icons}/256/hu.ravola.Ravola.png ${RAVOLA_IDENTITY_ICON}
    DEPENDS ${ravola_icons}/32/hu.ravola.Ravola.png ${ravola_icons}/48/hu.ravola.Ravola.png
        ${ravola_icons}/256/hu.ravola.Ravola.png
    COMMENT "The programs' icon" VERBATIM)
add_custom_target(ravola_windows_icon DEPENDS ${RAVOLA_IDENTITY_ICON})

function(ravola_windows_identity target)
    cmake_parse_arguments(ARG "" "DESCRIPTION" "" ${ARGN})
    set(IDENTITY_DIR ${RAVOLA_IDENTITY_DIR})
    set(IDENTITY_VERSION ${RAVOLA_IDENTITY_VERSION})
    set(IDENTITY_MAJOR ${RAVOLA_IDENTITY_MAJOR})
    set(IDENTITY_MINOR ${RAVOLA_IDENTITY_MINOR})
    set(IDENTITY_PATCH ${RAVOLA_IDENTITY_PATCH})
    set(IDENTITY_FILE_NAME ${target}.exe)
    set(IDENTITY_INTERNAL_NAME ${target})
    set(IDENTITY_DESCRIPTION "${ARG_DESCRIPTION}")
    set(IDENTITY_ICON ${RAVOLA_IDENTITY_ICON})
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}-identity)
    configure_file(${RAVOLA_IDENTITY_DIR}/ProgramIdentity.rc.in ${out}/${target}.rc @ONLY)
    set_source_files_properties(${out}/${target}.rc PROPERTIES OBJECT_DEPENDS
        "${RAVOLA_IDENTITY_DIR}/ProgramIdentity.rc;${RAVOLA_IDENTITY_ICON}")
    target_sources(${target} PRIVATE ${out}/${target}.rc)
    add_dependencies(${target} ravola_windows_icon)
endfunction()
