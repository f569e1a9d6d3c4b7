/*
 * Checks the text sent to the portal as a preferred trigger against a table of shortcuts, covering
 * each modifier, letters, digits, and keys whose names differ between the two notations.
 */
#include "platform/linux/hotkeys/portal_triggers.h"

#include <gtest/gtest.h>

namespace dravolin {
namespace {

TEST(PortalTriggers, ModifiersByTheirXdgNamesAndKeysByTheirKeysymNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"Ctrl+Alt+Up", "CTRL+ALT+Up"},
      {"Ctrl+Shift+B", "CTRL+SHIFT+b"},  // letters by the keysym the key gives without Shift
      {"Meta+BrightnessUp", "LOGO+XF86MonBrightnessUp"},
      {"BrightnessDown", "XF86MonBrightnessDown"},
      {"Alt+PageDown", "ALT+Page_Down"},
      {"Ctrl+Space", "CTRL+space"},
      {"Ctrl+Alt+Shift+Meta+F13", "CTRL+ALT+SHIFT+LOGO+F13"},
      {"Alt+7", "ALT+7"},
  };
  // Each text must parse, since the result is dereferenced unchecked.
  for (const auto& [shortcut, trigger] : cases) {
    EXPECT_EQ(portalTriggerOf(*parseShortcut(shortcut)), trigger) << shortcut;
  }
}

}  // namespace
}  // namespace dravolin
