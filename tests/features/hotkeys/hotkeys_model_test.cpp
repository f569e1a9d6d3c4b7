/*
 * Checks the value types and functions behind the hotkeys, with no event loop, platform service or
 * file involved. Text becomes a shortcut, an id becomes an action, and stored JSON becomes
 * bindings that are written back with what could not be read still in place. The last test turns a
 * level indication into the title, value and position shown on screen. Most checks are round trips
 * or tables of accepted and refused input.
 */
#include <gtest/gtest.h>

#include "features/hotkeys/hotkey_action.h"
#include "features/hotkeys/hotkey_bindings.h"
#include "features/hotkeys/shortcut.h"

namespace dravolin {
namespace {

using Json = nlohmann::ordered_json;

// Modifiers are accepted in another order but written in a fixed one: Meta+Shift+Ctrl+B comes back
// as Ctrl+Shift+Meta+B. Refused are a repeated modifier, a missing key, an unknown modifier, a
// lower-case letter, a function key numbered 25 and empty text.
TEST(Shortcut, ReadsAndNamesCombinationsInOneOrder) {
  struct Case {
    const char* text;
    const char* canonical;  // nullptr: not a shortcut
  };
  for (const auto& [text, canonical] : std::initializer_list<Case>{
           {"Ctrl+Alt+Up", "Ctrl+Alt+Up"},
           {"Meta+Shift+Ctrl+B", "Ctrl+Shift+Meta+B"},
           {"F13", "F13"},
           {"Alt+BrightnessUp", "Alt+BrightnessUp"},
           {"Ctrl+Ctrl+A", nullptr},
           {"Ctrl+", nullptr},
           {"Hyper+A", nullptr},
           {"Ctrl+a", nullptr},
           {"Ctrl+F25", nullptr},
           {"", nullptr},
       }) {
    const auto shortcut = parseShortcut(text);
    if (canonical == nullptr) {
      EXPECT_EQ(shortcut, std::nullopt) << text;
    } else {
      // Has to be an ASSERT, since the next line dereferences the optional.
      ASSERT_TRUE(shortcut) << text;
      EXPECT_EQ(shortcut->text(), canonical);
    }
  }
}

// Letters and arrows need a modifier other than Shift, while function and brightness keys may
// stand alone.
TEST(Shortcut, KeysThatTypeNeedAModifierThatCommands) {
  EXPECT_EQ(shortcutProblem(*parseShortcut("A")), ShortcutProblem::needsModifier);
  EXPECT_EQ(shortcutProblem(*parseShortcut("Shift+Up")), ShortcutProblem::needsModifier);
  EXPECT_EQ(shortcutProblem(*parseShortcut("Meta+A")), std::nullopt);
  EXPECT_EQ(shortcutProblem(*parseShortcut("F7")), std::nullopt);
  EXPECT_EQ(shortcutProblem(*parseShortcut("BrightnessDown")), std::nullopt);
}

// An id is a kind, followed by a colon and an argument for the kinds that take one. Only the first
// colon separates, so "applyProfile:Evening: warm" yields the profile "Evening: warm".
TEST(HotkeyAction, IdsRoundTripAndTheOfferedListNamesEachInputOnce) {
  for (const char* id : {"brightnessUp", "contrastDown", "nextInputSource", "inputSource:15", "nextImageMode",
                         "applyProfile:Gaming", "applyProfile:Evening: warm"}) {
    const auto action = parseHotkeyActionId(id);
    ASSERT_TRUE(action) << id;
    EXPECT_EQ(action->id(), id);
  }
  // Refused are a missing or empty argument, one that is not a number, a number that is too large,
  // an argument on an action that takes none, and an unknown kind.
  for (const char* id : {"applyProfile", "applyProfile:", "inputSource", "inputSource:", "inputSource:x",
                         "inputSource:300", "brightnessUp:3", "applyPreset:Gaming"}) {
    EXPECT_EQ(parseHotkeyActionId(id), std::nullopt) << id;
  }
  EXPECT_EQ(parseHotkeyActionId("applyProfile:Evening: warm")->profile, "Evening: warm");
  EXPECT_EQ(offeredHotkeyActions().back().id(), "nextImageMode");
  // Four names go in and two come out: the empty one and the second "Gaming" are dropped, and the
  // rest follow the built-in actions in the order given.
  const auto offered = offeredHotkeyActions({"Gaming", "", "Night", "Gaming"});
  // Guards the indexing below: size() is unsigned, so size() - 3 would wrap around on a shorter
  // list.
  ASSERT_GE(offered.size(), 9U);
  EXPECT_EQ(offered.front().id(), "brightnessUp");
  EXPECT_EQ(offered[offered.size() - 3].id(), "nextImageMode");
  EXPECT_EQ(offered[offered.size() - 2].id(), "applyProfile:Gaming") << "each profile once, none without a name";
  EXPECT_EQ(offered.back().id(), "applyProfile:Night");
  std::vector<int> inputs;
  for (const auto& action : offered) {
    if (action.kind == HotkeyActionKind::inputSource) inputs.push_back(action.argument);
  }
  EXPECT_NE(std::find(inputs.begin(), inputs.end(), 15), inputs.end()) << "DisplayPort-1";
  // adjacent_find compares neighbours only, so equal inputs must first be sorted next to each
  // other.
  std::sort(inputs.begin(), inputs.end());
  EXPECT_EQ(std::adjacent_find(inputs.begin(), inputs.end()), inputs.end()) << "each input once";
}

// Four of the five entries are unreadable, each for its own reason: an unknown action, an unknown
// modifier, a step of 0, and a string where an object belongs. They must survive a save unchanged
// and in place.
TEST(HotkeyBindings, KeepsWhatItCannotReadAndWritesBackOnlyWhatChanged) {
  const auto stored = Json::parse(R"({"launchApp:Notes":{"shortcut":"Ctrl+Alt+G"},)"
                                  R"("brightnessUp":{"shortcut":"Ctrl+Alt+Up","target":"all","step":10,"note":1},)"
                                  R"("contrastUp":{"shortcut":"Ctrl+Hyper+X"},"contrastDown":{"step":0},)"
                                  R"("nextImageMode":"Ctrl+M"})");
  auto bindings = HotkeyBindings::fromJson(stored);
  EXPECT_EQ(bindings.known().size(), 1U) << "only brightnessUp is readable";
  const auto up = bindings.bindingOf({HotkeyActionKind::brightnessUp});
  EXPECT_EQ(up.shortcut->text(), "Ctrl+Alt+Up");
  EXPECT_EQ(up.target, HotkeyTarget::allMonitors);
  EXPECT_EQ(up.step, 10);
  EXPECT_EQ(bindings.toJson(), stored) << "reading and writing changes nothing";

  EXPECT_EQ(bindings.ownerOf(*parseShortcut("Ctrl+Alt+G")), "launchApp:Notes") << "a kept entry's shortcut is taken";
  EXPECT_EQ(bindings.ownerOf(*parseShortcut("Ctrl+Alt+Up")), "brightnessUp");
  EXPECT_EQ(bindings.ownerOf(*parseShortcut("Ctrl+Alt+Down")), std::nullopt);

  // Changes a stored entry: the shortcut goes, "all" becomes "selected", and the unknown member
  // "note" stays.
  bindings.set({{HotkeyActionKind::brightnessUp}, std::nullopt, HotkeyTarget::selectedMonitor, 10});
  // A new entry goes to the end. Its binding carries step 5, yet none is written for an input
  // source, while brightnessUp keeps its step.
  bindings.set({{HotkeyActionKind::inputSource, 17}, parseShortcut("Meta+2"), HotkeyTarget::monitorUnderPointer, 5});
  EXPECT_EQ(bindings.toJson().dump(),
            R"({"launchApp:Notes":{"shortcut":"Ctrl+Alt+G"},)"
            R"("brightnessUp":{"target":"selected","step":10,"note":1},)"
            R"("contrastUp":{"shortcut":"Ctrl+Hyper+X"},"contrastDown":{"step":0},"nextImageMode":"Ctrl+M",)"
            R"("inputSource:17":{"shortcut":"Meta+2","target":"pointer"}})");
}

}  // namespace
}  // namespace dravolin

#include "core/locale/app_localizations.h"
#include "features/hotkeys/level_indicator_content.h"

namespace dravolin {
namespace {

// A fresh LevelIndication stands for brightness, and 30 of 60 gives the fraction 0.5. Input
// sources and profiles have no fraction.
TEST(LevelIndicatorContent, SaysTheSettingAndItsValueOrWhyItWasLeftAlone) {
  const auto& english = lookupAppLocalizations(Locale("en"));
  const auto& german = lookupAppLocalizations(Locale("de"));
  LevelIndication level;
  level.value = 30;
  level.maximum = 60;
  EXPECT_EQ(levelIndicatorContent(level, english), (LevelIndicatorContent{"Brightness", "30", 0.5, false}));
  LevelIndication input;
  input.setting = LevelIndication::Setting::inputSource;
  input.optionLabel = "DisplayPort-1";
  EXPECT_EQ(levelIndicatorContent(input, german).title, "Eingangsquelle");
  EXPECT_EQ(levelIndicatorContent(input, german).fraction, std::nullopt);
  LevelIndication locked;
  locked.setting = LevelIndication::Setting::contrast;
  locked.lockReason = "vcpReasonHdrActive";
  const auto lockedContent = levelIndicatorContent(locked, english);
  EXPECT_TRUE(lockedContent.locked);
  EXPECT_NE(lockedContent.value, "vcpReasonHdrActive") << "the reason in words";
  LevelIndication profile;
  profile.setting = LevelIndication::Setting::profile;
  profile.profileName = "Films";
  EXPECT_EQ(levelIndicatorContent(profile, english), (LevelIndicatorContent{"Applying profile", "Films", std::nullopt, false}));
  // A lock reason is a message key. Its translated text takes the place of the profile name, and
  // the content counts as locked.
  profile.lockReason = "hotkeysProfileOtherModel";
  EXPECT_EQ(levelIndicatorContent(profile, german),
            (LevelIndicatorContent{"Profil wird angewendet", "Dieses Profil gehört zu einem anderen Modell", std::nullopt, true}));

  // The box is placed in desktop coordinates, which are negative here. x is -1920 + 780 = -1140,
  // and y is 360 + 888 = 1248, which is 192 above the monitor's lower edge at 1440.
  Monitor left;
  left.position = {-1920, 360};
  left.size = {1920, 1080};
  EXPECT_EQ(levelIndicatorBox(left), (LevelIndicatorBox{-1140, 1248})) << "a monitor left of the primary";
}

}  // namespace
}  // namespace dravolin
