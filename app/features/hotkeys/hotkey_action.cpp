#include "features/hotkeys/hotkey_action.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "features/monitors/specs/vcp_codes.h"
#include "features/monitors/specs/vcp_spec_registry.h"

namespace dravolin {
namespace {

constexpr std::array<std::pair<HotkeyActionKind, std::string_view>, 8> kKindNames{{
    {HotkeyActionKind::brightnessUp, "brightnessUp"},
    {HotkeyActionKind::brightnessDown, "brightnessDown"},
    {HotkeyActionKind::contrastUp, "contrastUp"},
    {HotkeyActionKind::contrastDown, "contrastDown"},
    {HotkeyActionKind::nextInputSource, "nextInputSource"},
    {HotkeyActionKind::inputSource, "inputSource"},
    {HotkeyActionKind::nextImageMode, "nextImageMode"},
    {HotkeyActionKind::applyProfile, "applyProfile"},
}};

constexpr std::array<std::pair<HotkeyTarget, std::string_view>, 3> kTargetNames{{
    {HotkeyTarget::monitorUnderPointer, "pointer"},
    {HotkeyTarget::selectedMonitor, "selected"},
    {HotkeyTarget::allMonitors, "all"},
}};

std::string_view kindName(HotkeyActionKind kind) {
  return std::find_if(kKindNames.begin(), kKindNames.end(), [kind](const auto& entry) { return entry.first == kind; })
      ->second;
}

}  // namespace

std::string HotkeyAction::id() const {
  std::string out(kindName(kind));
  if (kind == HotkeyActionKind::inputSource) {
    out += ':';
    out += std::to_string(argument);
  } else if (kind == HotkeyActionKind::applyProfile) {
    out += ':';
    out += profile;
  }
  return out;
}

bool HotkeyAction::takesStep() const {
  return kind == HotkeyActionKind::brightnessUp || kind == HotkeyActionKind::brightnessDown ||
         kind == HotkeyActionKind::contrastUp || kind == HotkeyActionKind::contrastDown;
}

std::optional<HotkeyAction> parseHotkeyActionId(std::string_view id) {
  const auto colon = id.find(':');
  const auto name = id.substr(0, colon);
  const auto found =
      std::find_if(kKindNames.begin(), kKindNames.end(), [name](const auto& entry) { return entry.second == name; });
  if (found == kKindNames.end()) return std::nullopt;
  const bool takesArgument = found->first == HotkeyActionKind::inputSource || found->first == HotkeyActionKind::applyProfile;
  if (takesArgument != (colon != std::string_view::npos)) return std::nullopt;
  HotkeyAction action{found->first, 0, {}};
  if (found->first == HotkeyActionKind::applyProfile) {
    // Any name, colons included; never an empty one.
    action.profile = std::string(id.substr(colon + 1));
    if (action.profile.empty()) return std::nullopt;
  } else if (takesArgument) {
    const auto digits = id.substr(colon + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), action.argument);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() || action.argument < 0 ||
        action.argument > 255) {
      return std::nullopt;
    }
  }
  return action;
}

std::string_view hotkeyTargetName(HotkeyTarget target) {
  return std::find_if(kTargetNames.begin(), kTargetNames.end(),
                      [target](const auto& entry) { return entry.first == target; })
      ->second;
}

std::optional<HotkeyTarget> parseHotkeyTarget(std::string_view name) {
  const auto found =
      std::find_if(kTargetNames.begin(), kTargetNames.end(), [name](const auto& entry) { return entry.second == name; });
  return found == kTargetNames.end() ? std::nullopt : std::optional(found->first);
}

namespace {

template <class Visit>
void forEachInputOption(Visit visit) {
  for (const auto* spec : kVcpSpecRegistry()) {
    const auto* entry = spec->findEntry(kInputSelectCode);
    const auto* inputs = entry == nullptr ? nullptr : vcpEntryAs<NonContinuousVcpEntry>(*entry);
    if (inputs == nullptr || !spec->osdTabsEnabled) continue;
    for (const auto& option : inputs->options) {
      if (!option.hidden) visit(option);
    }
  }
}

}  // namespace

std::string inputSourceLabel(int value) {
  std::string label;
  forEachInputOption([&](const VcpOption& option) {
    if (label.empty() && option.value == value) label = option.label;
  });
  return label;
}

std::vector<HotkeyAction> offeredHotkeyActions(const std::vector<std::string>& profiles) {
  std::vector<HotkeyAction> actions{{HotkeyActionKind::brightnessUp, 0, {}},
                                    {HotkeyActionKind::brightnessDown, 0, {}},
                                    {HotkeyActionKind::contrastUp, 0, {}},
                                    {HotkeyActionKind::contrastDown, 0, {}},
                                    {HotkeyActionKind::nextInputSource, 0, {}}};
  const auto addOnce = [&](HotkeyAction action) {
    if (std::find(actions.begin(), actions.end(), action) == actions.end()) actions.push_back(std::move(action));
  };
  forEachInputOption([&](const VcpOption& option) { addOnce({HotkeyActionKind::inputSource, option.value, {}}); });
  actions.push_back({HotkeyActionKind::nextImageMode, 0, {}});
  for (const auto& name : profiles) {
    if (!name.empty()) addOnce({HotkeyActionKind::applyProfile, 0, name});
  }
  return actions;
}

}  // namespace dravolin
