# Programs that a user or the build runs are placed at the top of the build
# folder (build/release/ravola, build/release/ravola-render, ...), whatever
# folder defines them, so each finds its helper programs beside itself.
#   ravola_program(target)
function(ravola_program target)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()
