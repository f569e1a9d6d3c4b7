/*
 * Carries out a pressed hotkey on the monitors and gathers what to show for each. A binding enters
 * at run, which settles the target monitors and then takes one of four ways: a level step per
 * monitor, one step of the linked brightness, a choice among options, or a saved profile. Current
 * values come from the shared cache, so a press on a value not yet known may only start its read.
 * Level channels and readers are made on first use and live until the monitor list changes.
 */
#include "features/hotkeys/hotkey_runner.h"

#include <algorithm>

#include "core/loop/event_loop_provider.h"
#include "core/settings/settings_providers.h"
#include "features/home/image_mode/image_mode_presets.h"
#include "features/home/image_mode_entry.h"
#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_codes.h"
#include "features/monitors/vcp/vcp_cache_provider.h"
#include "features/monitors/vcp/vcp_service_provider.h"

namespace dravolin {
namespace {

// The left and top edges count as inside, the right and bottom ones do not, so a pointer on the
// seam of two adjoining monitors matches just one. A monitor at x 0 with width 1920 holds 1919 but
// not 1920, which belongs to a neighbour starting there.
bool holds(const Monitor& monitor, PointF point) {
  return point.x >= monitor.position.x && point.x < monitor.position.x + monitor.size.width &&
         point.y >= monitor.position.y && point.y < monitor.position.y + monitor.size.height;
}

// Any code but brightness comes out as contrast; run hands stepLevel only these two.
LevelIndication::Setting settingOf(int code) {
  return code == kBrightnessCode ? LevelIndication::Setting::brightness : LevelIndication::Setting::contrast;
}

}  // namespace

std::vector<Monitor> hotkeyTargets(HotkeyTarget target, const std::vector<Monitor>& monitors, const Monitor* selected,
                                   std::optional<PointF> pointer) {
  std::vector<Monitor> targets;
  for (const auto& monitor : monitors) {
    if (!monitor.ddcCiSupported) continue;
    // Without a selection or a pointer position the matching target finds no monitor. The result
    // is then empty; there is no fallback to another monitor.
    const bool chosen = target == HotkeyTarget::allMonitors ||
                        (target == HotkeyTarget::selectedMonitor && selected && selected->id == monitor.id) ||
                        (target == HotkeyTarget::monitorUnderPointer && pointer && holds(monitor, *pointer));
    if (chosen) targets.push_back(monitor);
  }
  return targets;
}

HotkeyRunner::HotkeyRunner(EventLoop& loop, MonitorsController& monitors, SelectedMonitor& selected,
                           EffectiveVcpSpecFamily& specs, std::shared_ptr<VcpCacheController> cache,
                           std::shared_ptr<VcpService> service, LinkedBrightnessController& linked,
                           ProfileStore profiles, PointerPosition pointer)
    : loop_(loop),
      monitors_(monitors),
      selected_(selected),
      specs_(specs),
      cache_(std::move(cache)),
      service_(std::move(service)),
      linked_(linked),
      profiles_(std::move(profiles)),
      pointer_(std::move(pointer)) {
  // Channels and readers are built from a monitor as it stood at first use, so a new list drops
  // them and the next press builds fresh ones. Profiles being applied are not touched here.
  monitorsSubscription_ = monitors_.subscribe([this](const MonitorsState&) {
    channels_.clear();
    readers_.clear();
  });
}

// The reference holds only until the next monitor list clears the map, so use it within the press
// and do not keep it.
MonitorLevelChannel& HotkeyRunner::channel(const Monitor& monitor, int code) {
  auto& slot = channels_[{monitor.id, code}];
  if (!slot) slot = std::make_unique<MonitorLevelChannel>(loop_, cache_, service_, monitor, specs_.specFor(monitor), code);
  return *slot;
}

// Input source and image mode reads of one monitor share this scheduler. choose looks at an
// entry's value and never at its maximum, so a zero maximum does no harm here.
VcpReadScheduler& HotkeyRunner::readerFor(const Monitor& monitor) {
  auto& slot = readers_[monitor.id];
  if (!slot) {
    slot = std::make_unique<VcpReadScheduler>(loop_, cache_, service_, monitor, [] { return VcpPriority::high; },
                                              VcpReadScheduler::ZeroMaximum::accepted,
                                              VcpReadScheduler::LateResults::stored);
  }
  return *slot;
}

// Returns nothing when the level is still unknown, which leaves this monitor out of the indicator;
// a locked one is returned with its reason and stays unchanged.
std::optional<LevelIndication> HotkeyRunner::stepLevel(const Monitor& monitor, int code, int delta) {
  auto& level = channel(monitor, code);
  level.readMissing();
  LevelIndication shown;
  shown.monitor = monitor;
  shown.setting = settingOf(code);
  // Checked before the level, so a locked monitor can say why even while its value is unknown.
  if (const auto lock = level.enableState(); !lock.enabled) {
    shown.lockReason = lock.reason;
    return shown;
  }
  const auto known = level.level();
  if (!known) return std::nullopt;  // its read is on the way; the next press acts
  // Added as signed numbers, so a step below zero goes negative and is clamped instead of
  // wrapping: 3 with -5 gives 0, and 98 of 100 with +5 gives 100.
  const auto next = std::clamp(static_cast<int>(known->value) + delta, 0, static_cast<int>(known->maximum));
  level.set(static_cast<std::uint32_t>(next));
  shown.value = next;
  shown.maximum = static_cast<int>(known->maximum);
  return shown;
}

// The linked level moves once per press, however many targets there are; `targets` only decides
// which monitors are reported.
std::vector<LevelIndication> HotkeyRunner::stepLinkedBrightness(const std::vector<Monitor>& targets, int delta) {
  linked_.step(delta);
  std::vector<LevelIndication> shown;
  for (const auto& monitor : targets) {
    // The setting keeps its default, brightness, which is the only one stepped here.
    LevelIndication indication;
    indication.monitor = monitor;
    const auto& views = linked_.state().monitors;
    const auto view = std::find_if(views.begin(), views.end(), [&](const auto& linked) { return linked.id == monitor.id; });
    // A monitor the linked controller does not list is not taken as locked; its cached value is
    // shown if there is one.
    if (view != views.end() && !view->enabled) {
      indication.lockReason = view->reason;
    } else if (const auto entry = cache_->read(monitor.id, kBrightnessCode); entry && entry->value && entry->maximum) {
      indication.value = static_cast<int>(*entry->value);
      indication.maximum = static_cast<int>(*entry->maximum);
    } else {
      // Neither locked nor known, so there is nothing to show for this monitor.
      continue;
    }
    shown.push_back(std::move(indication));
  }
  return shown;
}

// The option to switch to: the input named by the action, or the one after the current input
// or image mode (among the presets of the dynamic range in effect), wrapping round.
std::optional<LevelIndication> HotkeyRunner::choose(const Monitor& monitor, const HotkeyAction& action) {
  const auto& spec = specs_.specFor(monitor);
  const bool imageMode = action.kind == HotkeyActionKind::nextImageMode;
  const int code = imageMode ? kVcpImageModeCode : kInputSelectCode;
  // Empty both when the code is not cached and when its entry has no value; the two cases are told
  // apart further down, before a read is scheduled.
  const auto valueOf = [&](int of) -> std::optional<int> {
    const auto entry = cache_->read(monitor.id, of);
    return entry && entry->value ? std::optional(static_cast<int>(*entry->value)) : std::nullopt;
  };
  std::vector<VcpOption> options;
  if (imageMode) {
    const auto entry = imageModeEntryOf(spec);
    if (!entry) return std::nullopt;
    const auto gate = spec.traits.hdrGate;
    // Each value is looked up only if the spec has the feature, as it decides which presets are on
    // offer.
    const bool hdr = imageModeHdrEffective(monitor.hdrEnabled, specSupportsPipPbp(spec) ? valueOf(kPipPbpModeCode) : std::nullopt,
                                           gate, gate ? valueOf(gate->code) : std::nullopt);
    options = offeredImageModePresets(*entry, hdr, valueOf(code)).options;
  } else {
    const auto* entry = spec.osdTabsEnabled ? spec.findEntry(kInputSelectCode) : nullptr;
    const auto* inputs = entry == nullptr ? nullptr : vcpEntryAs<NonContinuousVcpEntry>(*entry);
    if (inputs == nullptr) return std::nullopt;
    // Hidden inputs are left out before the search, so a hotkey naming one does nothing and
    // stepping passes over it.
    std::copy_if(inputs->options.begin(), inputs->options.end(), std::back_inserter(options),
                 [](const VcpOption& option) { return !option.hidden; });
  }
  // Points into `options`, which must stay unchanged until the label has been copied below.
  const VcpOption* target = nullptr;
  if (action.kind == HotkeyActionKind::inputSource) {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const VcpOption& option) { return option.value == action.argument; });
    if (found != options.end()) target = &*found;
  } else if (const auto current = valueOf(code); current && !options.empty()) {
    const auto found =
        std::find_if(options.begin(), options.end(), [&](const VcpOption& option) { return option.value == *current; });
    // With options 15, 17 and 18, a current 17 moves on to 18 and 18 wraps to 15. A current value
    // that is not listed starts at the first.
    target = found == options.end() || found + 1 == options.end() ? &options.front() : &*(found + 1);
  } else if (!current && !cache_->read(monitor.id, code)) {
    readerFor(monitor).scheduleRead(code);  // the next press moves on from it
  }
  if (target == nullptr) return std::nullopt;
  const auto value = static_cast<std::uint32_t>(target->value);
  // The cache moves on at once, so a second quick press continues from this option and not from
  // the one before it.
  cache_->updateValue(monitor.id, code, value);
  (void)service_->write(monitor, static_cast<std::uint8_t>(code), value, VcpPriority::high);
  // A new image mode can change these settings too, so their cached values no longer hold.
  if (imageMode) cache_->invalidateCodes(monitor.id, imageModePresetAffectedCodes(spec.traits.hdrGate));
  LevelIndication shown;
  shown.monitor = monitor;
  shown.setting = imageMode ? LevelIndication::Setting::imageMode : LevelIndication::Setting::inputSource;
  shown.optionLabel = target->label;
  return shown;
}

// The store is read once per press and its outcome serves all targets. Each target gets an
// indication, whether the profile is started on it or not.
std::vector<LevelIndication> HotkeyRunner::applyProfile(const std::vector<Monitor>& targets, const std::string& name) {
  std::optional<MonitorProfile> profile;
  if (const auto read = profiles_.read(); read.ok()) {
    // The search runs to the end, so of two profiles with the same name the later one counts. A
    // failed read leaves `profile` empty, just like a missing name.
    for (const auto& candidate : read.value()) {
      if (candidate.name == name) profile = candidate;
    }
  }
  std::vector<LevelIndication> shown;
  for (const auto& monitor : targets) {
    LevelIndication indication;
    indication.monitor = monitor;
    indication.setting = LevelIndication::Setting::profile;
    indication.profileName = name;
    if (!profile) {
      // A text key, not a text: levelIndicatorContent looks it up when the indication is shown.
      indication.lockReason = "hotkeysProfileMissing";
    } else if (!profileFitsMonitor(*profile, monitor)) {
      indication.lockReason = "hotkeysProfileOtherModel";
    } else {
      auto& job = applying_[monitor.id];
      // Without this, the assignment would build the new job while the old one still existed,
      // leaving two for the same monitor for a moment.
      job.reset();  // cancels one still running
      job = std::make_unique<ProfileApplyController>(loop_, service_, cache_, monitor, *profile,
                                                     ProfileApplyController::Options{});
      job->start();
    }
    shown.push_back(std::move(indication));
  }
  return shown;
}

void HotkeyRunner::run(const HotkeyBinding& binding) {
  const auto* list = monitors_.state().valueOrNull();
  if (list == nullptr) return;
  // The pointer is asked for only when the target depends on it.
  const auto pointer = binding.target == HotkeyTarget::monitorUnderPointer && pointer_ ? pointer_() : std::nullopt;
  const auto targets = hotkeyTargets(binding.target, *list, selected_.state().get(), pointer);
  const auto& action = binding.action;
  std::vector<LevelIndication> shown;
  if (action.takesStep()) {
    const bool up = action.kind == HotkeyActionKind::brightnessUp || action.kind == HotkeyActionKind::contrastUp;
    const bool brightness = action.kind == HotkeyActionKind::brightnessUp || action.kind == HotkeyActionKind::brightnessDown;
    const int delta = up ? binding.step : -binding.step;
    // Contrast has no linked level, so on all monitors it is stepped on each one separately.
    if (brightness && binding.target == HotkeyTarget::allMonitors) {
      shown = stepLinkedBrightness(targets, delta);
    } else {
      for (const auto& monitor : targets) {
        if (auto indication = stepLevel(monitor, brightness ? kBrightnessCode : kContrastCode, delta)) {
          shown.push_back(std::move(*indication));
        }
      }
    }
  } else if (action.kind == HotkeyActionKind::applyProfile) {
    shown = applyProfile(targets, action.profile);
  } else {
    for (const auto& monitor : targets) {
      if (auto indication = choose(monitor, action)) shown.push_back(std::move(*indication));
    }
  }
  // A press that found no target, or only values still unknown, shows no indicator.
  if (indicate_ && !shown.empty()) indicate_(shown);
}

// The runner holds plain references to the loop, monitors, selection, specs and linked controller,
// so those must outlive it; the cache and the service it co-owns.
std::unique_ptr<HotkeyRunner> makeHotkeyRunner(ProviderContainer& container, HotkeyRunner::PointerPosition pointer) {
  return std::make_unique<HotkeyRunner>(container.read(eventLoopProvider), container.read(monitorsProvider),
                                        container.read(selectedMonitorProvider), container.read(effectiveVcpSpecProvider),
                                        container.readShared(vcpCacheProvider), container.readShared(vcpServiceProvider),
                                        container.read(linkedBrightnessProvider),
                                        ProfileStore(container.read(settingsRepositoryProvider).folder()),
                                        std::move(pointer));
}

}  // namespace dravolin
