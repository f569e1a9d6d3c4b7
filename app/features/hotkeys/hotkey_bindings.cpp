#include "features/hotkeys/hotkey_bindings.h"

namespace dravolin {
namespace {

using Json = nlohmann::ordered_json;

std::optional<HotkeyBinding> readBinding(const std::string& id, const Json& entry) {
  const auto action = parseHotkeyActionId(id);
  if (!action || !entry.is_object()) return std::nullopt;
  HotkeyBinding binding;
  binding.action = *action;
  if (const auto found = entry.find("shortcut"); found != entry.end()) {
    const auto shortcut = found->is_string() ? parseShortcut(found->get<std::string>()) : std::nullopt;
    if (!shortcut) return std::nullopt;
    binding.shortcut = shortcut;
  }
  if (const auto found = entry.find("target"); found != entry.end()) {
    const auto target = found->is_string() ? parseHotkeyTarget(found->get<std::string>()) : std::nullopt;
    if (!target) return std::nullopt;
    binding.target = *target;
  }
  if (const auto found = entry.find("step"); found != entry.end()) {
    if (!found->is_number_integer()) return std::nullopt;
    const auto step = found->get<std::int64_t>();
    if (step < 1 || step > HotkeyBinding::kMaximumStep) return std::nullopt;
    binding.step = static_cast<int>(step);
  }
  return binding;
}

}  // namespace

HotkeyBindings HotkeyBindings::fromJson(const Json& stored) {
  HotkeyBindings bindings;
  if (!stored.is_object()) return bindings;
  bindings.stored_ = stored;
  for (const auto& [id, entry] : stored.items()) {
    if (auto binding = readBinding(id, entry)) bindings.known_[id] = *binding;
  }
  return bindings;
}

Json HotkeyBindings::toJson() const {
  Json out = stored_;
  for (const auto& [id, binding] : known_) {
    auto& entry = out[id];
    if (!entry.is_object()) entry = Json::object();
    if (binding.shortcut) entry["shortcut"] = binding.shortcut->text();
    else entry.erase("shortcut");
    entry["target"] = std::string(hotkeyTargetName(binding.target));
    if (binding.action.takesStep()) entry["step"] = binding.step;
  }
  return out;
}

HotkeyBinding HotkeyBindings::bindingOf(const HotkeyAction& action) const {
  const auto found = known_.find(action.id());
  if (found != known_.end()) return found->second;
  HotkeyBinding defaults;
  defaults.action = action;
  return defaults;
}

void HotkeyBindings::set(const HotkeyBinding& binding) {
  HotkeyBinding next = binding;
  if (next.step < 1 || next.step > HotkeyBinding::kMaximumStep) next.step = HotkeyBinding::kDefaultStep;
  known_[next.action.id()] = next;
}

std::optional<std::string> HotkeyBindings::ownerOf(const Shortcut& shortcut) const {
  for (const auto& [id, binding] : known_) {
    if (binding.shortcut == shortcut) return id;
  }
  // Kept entries are matched by the shortcut they name, so a later version's hotkey is never
  // given a second meaning here.
  for (const auto& [id, entry] : stored_.items()) {
    if (known_.count(id) != 0 || !entry.is_object()) continue;
    const auto found = entry.find("shortcut");
    if (found != entry.end() && found->is_string() && parseShortcut(found->get<std::string>()) == shortcut) return id;
  }
  return std::nullopt;
}

}  // namespace dravolin
