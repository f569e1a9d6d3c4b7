#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/loop/event_loop.h"
#include "core/state/observable.h"
#include "features/monitors/vcp/vcp_cache_controller.h"
#include "features/monitors/vcp/vcp_service.h"
#include "features/profiles/profile_apply.h"
#include "features/profiles/profile_capture.h"
#include "features/profiles/profile_store.h"

namespace dravolin {

// One profile as the panel lists it.
struct ProfilesPanelItem {
  std::string name;
  std::string savedAt;
  bool fromThisMonitor = false;
  friend bool operator==(const ProfilesPanelItem&, const ProfilesPanelItem&) = default;
};

// A setting the last save left out or the last apply skipped or failed: its code and why
// (a localization key for a skip, the error for a failure).
struct ProfilesPanelLine {
  int code = 0;
  ProfileValueStatus status = ProfileValueStatus::skipped;
  std::string reason;
  friend bool operator==(const ProfilesPanelLine&, const ProfilesPanelLine&) = default;
};

enum class ProfilesPanelActivity { idle, saving, applying };

// What the last finished action says, as a localization key.
enum class ProfilesPanelMessage { none, saved, imported, exported, cancelled, failed };

struct ProfilesPanelState {
  std::vector<ProfilesPanelItem> profiles;  // the monitor's model only, its own first
  ProfilesPanelActivity activity = ProfilesPanelActivity::idle;
  std::size_t done = 0;
  std::size_t total = 0;
  ProfilesPanelMessage message = ProfilesPanelMessage::none;
  std::string error;  // with `failed`: what went wrong
  // The last apply's counts, shown until the next action.
  std::optional<std::array<std::size_t, 4>> summary;  // applied, unchanged, skipped, failed
  std::vector<ProfilesPanelLine> lines;
  std::optional<std::string> setAsideAs;  // an unreadable profiles.json was kept under this name
  friend bool operator==(const ProfilesPanelState&, const ProfilesPanelState&) = default;
};

// The profiles of the selected monitor's model: saving the monitor's settings, applying,
// deleting, exporting and importing, with progress and the outcome of the last action. One
// action runs at a time; a new monitor cancels it.
class ProfilesPanelController {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  ProfilesPanelController(EventLoop& loop, std::shared_ptr<VcpService> service, std::shared_ptr<VcpCacheController> cache,
                          ProfileStore store, Clock clock = std::chrono::system_clock::now);

  // The monitor the panel works on; none while nothing is selected.
  void setMonitor(std::optional<Monitor> monitor);
  // Reads profiles.json again (the other program may have changed it).
  void reload();
  void save(const std::string& name);
  void apply(const std::string& name);
  void remove(const std::string& name);
  void exportTo(const std::string& name, const std::filesystem::path& file);
  void importFrom(const std::filesystem::path& file);
  void cancel();

  [[nodiscard]] const ProfilesPanelState& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const ProfilesPanelState&)> listener) {
    return state_.subscribe(std::move(listener));
  }
  [[nodiscard]] const std::optional<Monitor>& monitor() const { return monitor_; }

 private:
  void update(const std::function<void(ProfilesPanelState&)>& change);
  // Takes the store's answer into the list; false (with the error shown) when it failed.
  bool take(const Result<ProfilesLoad>& loaded);
  void fail(std::string error);
  void onCapture(const ProfileCaptureState& capture);
  void onApply(const ProfileApplyState& apply);

  EventLoop& loop_;
  std::shared_ptr<VcpService> service_;
  std::shared_ptr<VcpCacheController> cache_;
  ProfileStore store_;
  Clock clock_;
  std::optional<Monitor> monitor_;
  std::vector<MonitorProfile> all_;
  Observable<ProfilesPanelState> state_;
  std::unique_ptr<ProfileCaptureController> capture_;
  std::unique_ptr<ProfileApplyController> apply_;
  Subscription jobSubscription_;
};

}  // namespace dravolin
