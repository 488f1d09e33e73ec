# Gives a launcher executable its resources: the string table of the
# launcher's texts, the class archive (RCDATA 1000) and the main class name
# (RCDATA 1001, default Ravola):
#   ravola_attach_launcher_resources(target [MAIN_CLASS name])
# On Linux ravola-rcdata attaches them after linking. In the Windows build
# a resource script compiled into the executable carries what
# ravola-rc-script (of a build for this machine, RAVOLA_RC_SCRIPT) wrote
# into <build>/resources; a test's broken copy names other files there:
#   ravola_attach_launcher_resources(target ARCHIVE file MAIN_CLASS_FILE file|NONE)
if(NOT WIN32)
    function(ravola_attach_launcher_resources target)
        cmake_parse_arguments(ARG "" "MAIN_CLASS" "" ${ARGN})
        if(NOT ARG_MAIN_CLASS)
            set(ARG_MAIN_CLASS Ravola)
        endif()
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ravola-rcdata attach $<TARGET_FILE:${target}> --main-class ${ARG_MAIN_CLASS}
            VERBATIM)
        add_dependencies(${target} ravola-rcdata)
    endfunction()
    return()
endif()

set(RAVOLA_RC_SCRIPT "" CACHE FILEPATH
    "ravola-rc-script of a build for this machine (scripts/build-windows builds it)")
if(NOT EXISTS "${RAVOLA_RC_SCRIPT}")
    message(FATAL_ERROR "RAVOLA_RC_SCRIPT must name ravola-rc-script of a build for this machine")
endif()
set(RAVOLA_LAUNCHER_RESOURCE_DIR ${PROJECT_BINARY_DIR}/resources)
add_custom_command(
    OUTPUT ${RAVOLA_LAUNCHER_RESOURCE_DIR}/strings.rc ${RAVOLA_LAUNCHER_RESOURCE_DIR}/strings.bin
        ${RAVOLA_LAUNCHER_RESOURCE_DIR}/classes.bin ${RAVOLA_LAUNCHER_RESOURCE_DIR}/main-class.bin
    COMMAND ${CMAKE_COMMAND} -E make_directory ${RAVOLA_LAUNCHER_RESOURCE_DIR}
    COMMAND ${RAVOLA_RC_SCRIPT} ${RAVOLA_LAUNCHER_RESOURCE_DIR}
    DEPENDS ${RAVOLA_RC_SCRIPT}
    COMMENT "The launcher's resources" VERBATIM)
add_custom_target(ravola_launcher_resource_files
    DEPENDS ${RAVOLA_LAUNCHER_RESOURCE_DIR}/strings.rc ${RAVOLA_LAUNCHER_RESOURCE_DIR}/classes.bin
        ${RAVOLA_LAUNCHER_RESOURCE_DIR}/main-class.bin)

function(ravola_attach_launcher_resources target)
    cmake_parse_arguments(ARG "" "MAIN_CLASS;ARCHIVE;MAIN_CLASS_FILE" "" ${ARGN})
    if(ARG_MAIN_CLASS AND NOT ARG_MAIN_CLASS STREQUAL "Ravola")
        message(FATAL_ERROR "the Windows build's archive names the main class Ravola")
    endif()
    if(NOT ARG_ARCHIVE)
        set(ARG_ARCHIVE classes.bin)
    endif()
    if(NOT ARG_MAIN_CLASS_FILE)
        set(ARG_MAIN_CLASS_FILE main-class.bin)
    endif()
    set(dir ${RAVOLA_LAUNCHER_RESOURCE_DIR})
    set(script "#include \"${dir}/strings.rc\"\n1000 RCDATA \"${dir}/${ARG_ARCHIVE}\"\n")
    set(inputs ${dir}/strings.rc ${dir}/${ARG_ARCHIVE})
    if(NOT ARG_MAIN_CLASS_FILE STREQUAL "NONE")
        string(APPEND script "1001 RCDATA \"${dir}/${ARG_MAIN_CLASS_FILE}\"\n")
        list(APPEND inputs ${dir}/${ARG_MAIN_CLASS_FILE})
    endif()
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-launcher.rc)
    file(CONFIGURE OUTPUT ${rc} CONTENT "${script}")
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${inputs}")
    target_sources(${target} PRIVATE ${rc})
    add_dependencies(${target} ravola_launcher_resource_files)
endfunction()
