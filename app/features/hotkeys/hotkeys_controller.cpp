/*
 * Keeps three things in step: the stored bindings, the shortcuts grabbed from the platform and the
 * state shown on the page. An edit passes through change, which saves it, grabs again if the
 * shortcut differs and publishes. Outcomes and presses come back through the listener; a press
 * either feeds the recording in progress or runs its binding. Only offered actions can be edited,
 * grabbed or run.
 */
#include "features/hotkeys/hotkeys_controller.h"

#include <algorithm>
#include <utility>

#include "core/settings/settings_providers.h"
#include "features/profiles/profile_store.h"

namespace dravolin {
namespace {

HotkeyStatus statusOf(GrabOutcome outcome) {
  switch (outcome) {
    case GrabOutcome::active: return HotkeyStatus::active;
    case GrabOutcome::takenElsewhere: return HotkeyStatus::takenElsewhere;
    case GrabOutcome::notOnThisKeyboard: return HotkeyStatus::notOnKeyboard;
    case GrabOutcome::refusedByDesktop: return HotkeyStatus::refused;
  }
  // An enum can hold a value outside its list, so the function still needs a result after the
  // switch.
  return HotkeyStatus::takenElsewhere;
}

}  // namespace

// `offered_` is built from the member `profileNames_`, as the parameter has been moved from by
// then; this relies on `profileNames_` being declared first.
HotkeysController::HotkeysController(SettingsRepository& repository, std::shared_ptr<GlobalShortcutsService> shortcuts,
                                     ProfileNames profileNames)
    : repository_(repository),
      shortcuts_(std::move(shortcuts)),
      profileNames_(std::move(profileNames)),
      offered_(offeredHotkeyActions(profileNames_ ? profileNames_() : std::vector<std::string>{})),
      bindings_(HotkeyBindings::fromJson(repository.current().hotkeys)) {
  // Set before the first rebind, so an outcome reported while binding is not missed.
  shortcuts_->setListener({
      .outcomes =
          [this](const std::map<Shortcut, GrabOutcome>& outcomes) {
            outcomes_ = outcomes;
            publish();
          },
      .pressed = [this](const Shortcut& shortcut) { onPressed(shortcut); },
      .released = [](const Shortcut&) {},
      .availabilityChanged = [this] { publish(); },
  });
  rebind();
  publish();
}

// The listener's callbacks capture `this` and the service is shared, so it may live on. They are
// detached first, so that letting go of the grabs cannot call back into a controller being
// destroyed.
HotkeysController::~HotkeysController() {
  shortcuts_->setListener({});
  shortcuts_->bind({});
}

// The gate for all edits by id: an id that does not parse, or whose action is not offered now (a
// deleted profile, say), gives nothing and the caller stops.
std::optional<HotkeyBinding> HotkeysController::bindingWithId(const std::string& actionId) const {
  const auto action = parseHotkeyActionId(actionId);
  if (!action || std::find(offered_.begin(), offered_.end(), *action) == offered_.end()) return std::nullopt;
  return bindings_.bindingOf(*action);
}

// An unknown id leaves a recording already under way as it is; a valid one takes its place.
void HotkeysController::startRecording(const std::string& actionId) {
  if (!bindingWithId(actionId)) return;
  recording_ = actionId;
  problem_.reset();
  publish();
}

void HotkeysController::cancelRecording() {
  recording_.reset();
  problem_.reset();
  publish();
}

void HotkeysController::record(const Shortcut& shortcut) {
  if (!recording_) return;
  // Dereferenced unchecked because `recording_` always names an offered action: startRecording
  // checks it, and refreshProfiles cancels the recording once the action is gone.
  auto binding = *bindingWithId(*recording_);
  // After either refusal the recording goes on, so another combination can be pressed straight
  // away.
  if (shortcutProblem(shortcut)) {
    problem_ = HotkeyRecordingProblem{HotkeyRecordingProblem::Kind::needsModifier, shortcut, {}};
    publish();
    return;
  }
  // Pressing the action's own shortcut again keeps it.
  if (const auto owner = bindings_.ownerOf(shortcut); owner && *owner != *recording_) {
    problem_ = HotkeyRecordingProblem{HotkeyRecordingProblem::Kind::takenByEntry, shortcut, *owner};
    publish();
    return;
  }
  // Ended before change, so its publish shows the new shortcut and the finished recording
  // together.
  recording_.reset();
  problem_.reset();
  binding.shortcut = shortcut;
  change(binding);
}

void HotkeysController::clear(const std::string& actionId) {
  auto binding = bindingWithId(actionId);
  if (!binding) return;
  if (recording_ == actionId) cancelRecording();
  // Target and step are kept for the next shortcut.
  binding->shortcut.reset();
  change(*binding);
}

void HotkeysController::setTarget(const std::string& actionId, HotkeyTarget target) {
  auto binding = bindingWithId(actionId);
  if (!binding) return;
  binding->target = target;
  change(*binding);
}

void HotkeysController::setStep(const std::string& actionId, int step) {
  auto binding = bindingWithId(actionId);
  if (!binding || !binding->action.takesStep()) return;
  // 0 becomes 1 and 80 becomes 50.
  binding->step = std::clamp(step, 1, HotkeyBinding::kMaximumStep);
  change(*binding);
}

void HotkeysController::refreshProfiles() {
  auto offered = offeredHotkeyActions(profileNames_ ? profileNames_() : std::vector<std::string>{});
  if (offered == offered_) return;
  offered_ = std::move(offered);
  // Must follow the new `offered_`, where bindingWithId looks the action up.
  if (recording_ && !bindingWithId(*recording_)) cancelRecording();
  // A vanished profile loses its grab but not its stored binding, which applies again if the
  // action is offered later.
  rebind();
  publish();
}

void HotkeysController::change(const HotkeyBinding& binding) {
  // Compared before set overwrites the old binding. A new target or step alone leaves the grabs
  // untouched.
  const bool shortcutChanged = bindings_.bindingOf(binding.action).shortcut != binding.shortcut;
  bindings_.set(binding);
  (void)repository_.save(repository_.current().copyWith({.hotkeys = bindings_.toJson()}));
  if (shortcutChanged) rebind();
  publish();
}

void HotkeysController::rebind() {
  std::vector<Shortcut> shortcuts;
  for (const auto& action : offered_) {
    if (const auto shortcut = bindings_.bindingOf(action).shortcut) shortcuts.push_back(*shortcut);
  }
  // Outcomes of shortcuts still held stay until the platform answers again.
  std::erase_if(outcomes_, [&](const auto& entry) {
    // Dropping the others means a shortcut bound again later starts as waiting and not with its
    // old answer.
    return std::find(shortcuts.begin(), shortcuts.end(), entry.first) == shortcuts.end();
  });
  shortcuts_->bind(shortcuts);
}

void HotkeysController::publish() {
  HotkeysState next;
  next.availability = shortcuts_->availability();
  next.recording = recording_;
  next.problem = problem_;
  for (const auto& action : offered_) {
    HotkeyRow row;
    row.binding = bindings_.bindingOf(action);
    if (!row.binding.shortcut) {
      row.status = HotkeyStatus::unset;
    } else if (next.availability != GlobalShortcutsAvailability::available) {
      // Takes precedence over outcomes left from when shortcuts were available.
      row.status = HotkeyStatus::unavailable;
    } else {
      const auto outcome = outcomes_.find(*row.binding.shortcut);
      row.status = outcome == outcomes_.end() ? HotkeyStatus::waiting : statusOf(outcome->second);
    }
    next.rows.push_back(std::move(row));
  }
  state_.set(std::move(next));
}

void HotkeysController::onPressed(const Shortcut& shortcut) {
  // While recording, the application's own grabs still catch their keys before the page
  // does: such a press is a combination offered for recording, not a command.
  if (recording_) {
    // Subject to the same checks as a combination pressed on the page.
    record(shortcut);
    return;
  }
  // Looks in the current bindings, so a changed target or step counts from the next press on. The
  // first match runs, and no other.
  for (const auto& action : offered_) {
    const auto binding = bindings_.bindingOf(action);
    if (binding.shortcut == shortcut && run_) {
      run_(binding);
      return;
    }
  }
}

std::shared_ptr<HotkeysController> makeHotkeysController(ProviderContainer& container) {
  auto& repository = container.read(settingsRepositoryProvider);
  // profiles.json beside settings.json; a file that cannot be read lists none (the profiles
  // panel sets it aside and says so).
  auto profileNames = [store = ProfileStore(repository.folder())] {
    // Read on each call, so refreshProfiles sees profiles saved or deleted since the last one.
    std::vector<std::string> names;
    if (const auto profiles = store.read(); profiles.ok()) {
      for (const auto& profile : profiles.value()) names.push_back(profile.name);
    }
    return names;
  };
  return std::make_shared<HotkeysController>(repository, container.readShared(globalShortcutsServiceProvider),
                                             std::move(profileNames));
}

}  // namespace dravolin
