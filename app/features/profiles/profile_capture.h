#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/loop/event_loop.h"
#include "core/state/observable.h"
#include "features/monitors/vcp/vcp_cache_controller.h"
#include "features/monitors/vcp/vcp_service.h"
#include "features/profiles/monitor_profile.h"

namespace dravolin {

struct ProfileCaptureState {
  std::size_t read = 0;   // settings answered so far, failed ones included
  std::size_t total = 0;  // settings the profile asks for
  std::map<int, std::string> failures;  // code → why its read failed; left out of the profile
  bool finished = false;
  bool cancelled = false;
  std::optional<MonitorProfile> profile;  // once finished, unless cancelled
  friend bool operator==(const ProfileCaptureState&, const ProfileCaptureState&) = default;
};

// Takes a monitor's profile: every setting of its model's table that can be read and written
// back is read fresh through the gate at normal priority (the screens keep their higher
// priority, so the interface stays responsive), and the answers also refresh the cache. A
// failed read leaves that setting out and is listed.
class ProfileCaptureController {
 public:
  ProfileCaptureController(EventLoop& loop, std::shared_ptr<VcpService> service, std::shared_ptr<VcpCacheController> cache,
                           Monitor monitor, std::string name, std::string savedAt);
  ~ProfileCaptureController();
  ProfileCaptureController(const ProfileCaptureController&) = delete;
  ProfileCaptureController& operator=(const ProfileCaptureController&) = delete;

  void start();
  // Withdraws the reads still queued; the profile is not made.
  void cancel();

  [[nodiscard]] const ProfileCaptureState& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const ProfileCaptureState&)> listener) {
    return state_.subscribe(std::move(listener));
  }

 private:
  struct Run;

  Observable<ProfileCaptureState> state_;
  std::shared_ptr<Run> run_;
};

}  // namespace dravolin
