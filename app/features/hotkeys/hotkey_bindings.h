#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "features/hotkeys/hotkey_action.h"
#include "features/hotkeys/shortcut.h"

namespace dravolin {

// One action's hotkey: its shortcut (none until recorded, or after clearing), whom it acts on,
// and for brightness and contrast the size of a step.
struct HotkeyBinding {
  static constexpr int kDefaultStep = 5;
  static constexpr int kMaximumStep = 50;
  HotkeyAction action;
  std::optional<Shortcut> shortcut;
  HotkeyTarget target = HotkeyTarget::monitorUnderPointer;
  int step = kDefaultStep;
  friend bool operator==(const HotkeyBinding&, const HotkeyBinding&) = default;
};

// The settings file's "hotkeys" map: one entry per action id, e.g.
//
//   "brightnessUp":   {"shortcut": "Ctrl+Alt+Up", "target": "pointer", "step": 10},
//   "inputSource:15": {"shortcut": "Ctrl+Alt+1", "target": "selected"}
//
// "target" is "pointer" (the monitor under the pointer, the default), "selected" or "all";
// "step" (1 … 50, default 5) only matters for brightness and contrast. An entry this version
// cannot read (an unknown action such as a later "applyProfile:…", a shortcut it cannot name,
// a value of the wrong type) is kept and written back unchanged, and so are unknown fields of
// the entries it reads.
class HotkeyBindings {
 public:
  static HotkeyBindings fromJson(const nlohmann::ordered_json& stored);
  [[nodiscard]] nlohmann::ordered_json toJson() const;

  // The action's binding, or its defaults when it has none.
  [[nodiscard]] HotkeyBinding bindingOf(const HotkeyAction& action) const;
  void set(const HotkeyBinding& binding);
  [[nodiscard]] const std::map<std::string, HotkeyBinding>& known() const { return known_; }
  // The id of the entry, read or kept, whose shortcut is `shortcut`; none when it is free.
  [[nodiscard]] std::optional<std::string> ownerOf(const Shortcut& shortcut) const;

  friend bool operator==(const HotkeyBindings&, const HotkeyBindings&) = default;

 private:
  nlohmann::ordered_json stored_ = nlohmann::ordered_json::object();
  std::map<std::string, HotkeyBinding> known_;
};

}  // namespace dravolin
