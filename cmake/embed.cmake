# Compiles text files into the binary: dravolin_embed_text(OUT name file...) writes a source
# file defining `std::span<const EmbeddedText> name()`, one entry per file (its base name
# without extension, and its content).
function(dravolin_embed_text out_var function_name)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${function_name}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -DOUTPUT=${output} -DFUNCTION=${function_name}
            "-DINPUTS=${ARGN}" -P "${PROJECT_SOURCE_DIR}/cmake/embed_text.cmake"
    DEPENDS ${ARGN} "${PROJECT_SOURCE_DIR}/cmake/embed_text.cmake"
    COMMENT "Embedding ${function_name}"
    VERBATIM)
  set(${out_var} "${output}" PARENT_SCOPE)
endfunction()
