# Attaches the launcher's resources to a built executable, naming
# MAIN_CLASS (default Ravola) in RCDATA 1001:
#   ravola_attach_launcher_resources(target [MAIN_CLASS name])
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
