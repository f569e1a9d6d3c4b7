/*
 * Splits the language options into the current one and the rest, keeping the rest in their given
 * order.
 */
#include "features/controls/selectors/language_selector.h"

#include <cstdio>

namespace dravolin {

LanguageChoice languageChoice(const std::vector<VcpOption>& options, std::uint32_t value) {
  LanguageChoice choice;
  bool found = false;
  for (const auto& option : options) {
    // Only the first match becomes current; a second option with the same value stays in the menu.
    if (!found && static_cast<std::uint32_t>(option.value) == value) {
      choice.current = option.label;
      found = true;
    } else {
      choice.others.push_back(option);
    }
  }
  if (!found) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(value));
    choice.current = hex;
  }
  return choice;
}

}  // namespace dravolin
