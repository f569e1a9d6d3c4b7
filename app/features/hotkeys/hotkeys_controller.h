#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/providers/provider_container.h"
#include "core/settings/settings_repository.h"
#include "core/state/observable.h"
#include "features/hotkeys/global_shortcuts_service.h"
#include "features/hotkeys/hotkey_bindings.h"

namespace dravolin {

// How an action's shortcut stands.
enum class HotkeyStatus {
  unset,
  waiting,         // handed to the platform, no answer yet
  active,
  takenElsewhere,  // the system or another application holds it
  notOnKeyboard,   // the keyboard has no such key
  refused,         // the desktop did not grant it
  unavailable,     // this session has no global shortcuts at all
};

struct HotkeyRow {
  HotkeyBinding binding;
  HotkeyStatus status = HotkeyStatus::unset;
  friend bool operator==(const HotkeyRow&, const HotkeyRow&) = default;
};

// Why the last combination pressed while recording was not taken.
struct HotkeyRecordingProblem {
  enum class Kind { needsModifier, takenByEntry };
  Kind kind = Kind::needsModifier;
  Shortcut shortcut;
  std::string ownerId;  // takenByEntry: the action id of the entry that has it
  friend bool operator==(const HotkeyRecordingProblem&, const HotkeyRecordingProblem&) = default;
};

struct HotkeysState {
  GlobalShortcutsAvailability availability = GlobalShortcutsAvailability::available;
  std::vector<HotkeyRow> rows;  // the offered actions, in the page's order
  std::optional<std::string> recording;  // the action id waiting for a combination
  std::optional<HotkeyRecordingProblem> problem;
  friend bool operator==(const HotkeysState&, const HotkeysState&) = default;
};

// The hotkeys page and the shortcuts behind it: each offered action's binding as the settings
// file keeps it, recording a shortcut by pressing it (refused plainly when another entry has
// it or it needs a modifier), clearing, and the platform's grabs kept in step with the
// bindings. Presses of a bound shortcut go to `run`, once per press (a held key repeats).
// Each saved profile is one more action; `profileNames` lists them afresh on every refresh.
class HotkeysController {
 public:
  using Run = std::function<void(const HotkeyBinding&)>;
  using ProfileNames = std::function<std::vector<std::string>()>;

  HotkeysController(SettingsRepository& repository, std::shared_ptr<GlobalShortcutsService> shortcuts,
                    ProfileNames profileNames = {});
  // Lets go of every grab and of the service's reports.
  ~HotkeysController();
  HotkeysController(const HotkeysController&) = delete;
  HotkeysController& operator=(const HotkeysController&) = delete;

  [[nodiscard]] const HotkeysState& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const HotkeysState&)> listener) {
    return state_.subscribe(std::move(listener));
  }
  void setRun(Run run) { run_ = std::move(run); }

  void startRecording(const std::string& actionId);
  void cancelRecording();
  // A combination pressed while recording; only then does it count.
  void record(const Shortcut& shortcut);
  void clear(const std::string& actionId);
  void setTarget(const std::string& actionId, HotkeyTarget target);
  void setStep(const std::string& actionId, int step);
  // Lists the profiles again (one was saved, renamed or deleted since): their rows follow, and
  // only the shortcuts of profiles still there stay grabbed.
  void refreshProfiles();

 private:
  void change(const HotkeyBinding& binding);
  void rebind();
  void publish();
  void onPressed(const Shortcut& shortcut);
  [[nodiscard]] std::optional<HotkeyBinding> bindingWithId(const std::string& actionId) const;

  SettingsRepository& repository_;
  std::shared_ptr<GlobalShortcutsService> shortcuts_;
  ProfileNames profileNames_;
  std::vector<HotkeyAction> offered_;
  HotkeyBindings bindings_;
  std::map<Shortcut, GrabOutcome> outcomes_;
  std::optional<std::string> recording_;
  std::optional<HotkeyRecordingProblem> problem_;
  Run run_;
  Observable<HotkeysState> state_;
};

std::shared_ptr<HotkeysController> makeHotkeysController(ProviderContainer& container);

inline const Provider<HotkeysController> hotkeysProvider{"hotkeysProvider", makeHotkeysController};

}  // namespace dravolin
