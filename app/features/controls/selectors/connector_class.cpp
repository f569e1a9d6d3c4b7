/*
 * Sorts an input's label into a connector class by text search. classifyConnector lowers the label
 * once and then tries the needles in a fixed order, so they must all be written in lower case.
 */
#include "features/controls/selectors/connector_class.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace dravolin {
namespace {

// ASCII only, whatever the process's locale: letters, digits and the underscore make up words;
// any other byte, UTF-8 ones included, separates them.
bool isWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool containsAny(std::string_view text, std::initializer_list<std::string_view> needles) {
  return std::any_of(needles.begin(), needles.end(),
                     [&](std::string_view needle) { return text.find(needle) != std::string_view::npos; });
}

bool containsWord(std::string_view text, std::string_view word) {
  // Going on from at + 1 lets a later whole word count after a failed hit: in "adp dp" the hit at
  // 1 follows a letter, the one at 4 matches.
  for (auto at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const auto end = at + word.size();
    // The tests for the text's edges come first and keep both neighbour look-ups in range.
    const bool startsWord = at == 0 || !isWordByte(text[at - 1]);
    const bool endsWord = end == text.size() || !isWordByte(text[end]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

}  // namespace

ConnectorClass classifyConnector(std::string_view label) {
  std::string lower(label);
  std::transform(lower.begin(), lower.end(), lower.begin(), lowerAscii);
  if (containsAny(lower, {"hdmi"})) return ConnectorClass::hdmi;
  if (containsAny(lower, {"type-c", "typec", "type c", "usb-c", "usbc"})) return ConnectorClass::typeC;
  // "dp" is matched as a whole word because, as a bare substring, it would also hit inside longer
  // words.
  if (containsAny(lower, {"displayport", "display port"}) || containsWord(lower, "dp")) {
    return ConnectorClass::displayPort;
  }
  return ConnectorClass::generic;
}

}  // namespace dravolin
