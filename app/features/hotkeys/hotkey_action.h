#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravolin {

// What a hotkey does. An action is named in the settings file by its id: the kind's name,
// then for kinds that take one, ":" and the argument ("brightnessUp", "inputSource:15",
// "applyProfile:Gaming"). Kinds with a name this version does not know are kept as they were
// but never offered or run.
enum class HotkeyActionKind {
  brightnessUp,
  brightnessDown,
  contrastUp,
  contrastDown,
  nextInputSource,
  inputSource,  // the argument is the input's VCP value
  nextImageMode,
  applyProfile,  // the argument is the profile's name
};

struct HotkeyAction {
  HotkeyActionKind kind = HotkeyActionKind::brightnessUp;
  int argument = 0;     // only for inputSource
  std::string profile{};  // only for applyProfile

  [[nodiscard]] std::string id() const;
  // Brightness and contrast steps take a size; the others act once per press.
  [[nodiscard]] bool takesStep() const;
  friend bool operator==(const HotkeyAction&, const HotkeyAction&) = default;
};

std::optional<HotkeyAction> parseHotkeyActionId(std::string_view id);

// Whom a hotkey acts on.
enum class HotkeyTarget { monitorUnderPointer, selectedMonitor, allMonitors };
std::string_view hotkeyTargetName(HotkeyTarget target);  // "pointer", "selected", "all"
std::optional<HotkeyTarget> parseHotkeyTarget(std::string_view name);

// The actions the hotkeys page lists, in its order: brightness and contrast up and down, the
// next input source, each input source of the maker's models by value (in the order the
// models list them), the next image mode, and applying each of `profiles` (names, once each).
std::vector<HotkeyAction> offeredHotkeyActions(const std::vector<std::string>& profiles = {});

// The English source text (the localization key) of input `value` in the maker's models, or
// "" when none of them has it.
std::string inputSourceLabel(int value);

}  // namespace dravolin
