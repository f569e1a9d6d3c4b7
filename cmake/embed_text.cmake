# Script half of dravolin_embed_text: turns INPUTS into a C++ source with one raw string each.
set(delimiter "dravolin_embed")
set(body "")
foreach(input IN LISTS INPUTS)
  get_filename_component(name "${input}" NAME_WLE)
  file(READ "${input}" content)
  string(FIND "${content}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${input} contains the raw-string delimiter")
  endif()
  string(APPEND body "    {\"${name}\"sv, R\"${delimiter}(${content})${delimiter}\"sv},\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from ${CMAKE_CURRENT_LIST_FILE}; do not edit.
#include \"core/embedded_text.h\"

namespace dravolin {

std::span<const EmbeddedText> ${FUNCTION}() {
  // Literals of known length: measuring large texts at compile time exceeds clang's step limit.
  using namespace std::string_view_literals;
  static constexpr EmbeddedText kTexts[] = {
${body}  };
  return kTexts;
}

}  // namespace dravolin
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
