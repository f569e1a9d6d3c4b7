#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/loop/event_loop.h"
#include "core/state/observable.h"
#include "features/monitors/vcp/vcp_cache_controller.h"
#include "features/monitors/vcp/vcp_service.h"
#include "features/profiles/monitor_profile.h"

namespace dravolin {

enum class ProfileValueStatus {
  applied,     // written and read back as the profile's (in a dry run: would be written)
  unchanged,   // the monitor already held it
  skipped,     // not offered, or locked in the state being applied; `reason` is a localization key
  failed,      // a read or write failed, or the monitor kept another value; `reason` says so
  notReached,  // the apply was cancelled first
};

struct ProfileValueOutcome {
  int code = 0;
  ProfileValueStatus status = ProfileValueStatus::notReached;
  int profileValue = 0;
  std::optional<int> monitorValue;  // what the monitor holds now, when read
  std::string reason;
  std::optional<std::string> ruleId;
  friend bool operator==(const ProfileValueOutcome&, const ProfileValueOutcome&) = default;
};

struct ProfileApplyState {
  std::vector<ProfileValueOutcome> outcomes;  // in apply order; notReached until their turn
  std::size_t done = 0;                       // settings dealt with so far
  bool finished = false;
  bool cancelled = false;
  std::optional<std::string> refusal;  // the profile does not fit the monitor; nothing was sent
  friend bool operator==(const ProfileApplyState&, const ProfileApplyState&) = default;

  [[nodiscard]] std::size_t count(ProfileValueStatus status) const;
};

// Brings a monitor to a profile's values, one setting at a time in the order the model's
// relations give (profileApplyOrder): each is read fresh, left alone when it already holds
// the value, skipped with its reason when the state reached so far locks it or the model does
// not offer it, and otherwise written and read back, so the screens show what the monitor
// really holds. Reads and writes go through the gate at normal priority, which keeps the
// model's settle times after writes that change other settings. Only monitors of the
// profile's model are touched. A dry run reads and decides but writes nothing, counting on
// each would-be write to take.
class ProfileApplyController {
 public:
  struct Options {
    bool dryRun = false;
  };

  ProfileApplyController(EventLoop& loop, std::shared_ptr<VcpService> service, std::shared_ptr<VcpCacheController> cache,
                         Monitor monitor, MonitorProfile profile, Options options);
  ~ProfileApplyController();
  ProfileApplyController(const ProfileApplyController&) = delete;
  ProfileApplyController& operator=(const ProfileApplyController&) = delete;

  void start();
  // Stops before the next setting; a write already sent is still read back.
  void cancel();

  [[nodiscard]] const ProfileApplyState& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const ProfileApplyState&)> listener) {
    return state_.subscribe(std::move(listener));
  }
  [[nodiscard]] const Monitor& monitor() const { return monitor_; }
  [[nodiscard]] const MonitorProfile& profile() const { return profile_; }

 private:
  struct Run;

  Observable<ProfileApplyState> state_;
  Monitor monitor_;
  MonitorProfile profile_;
  std::shared_ptr<Run> run_;
};

}  // namespace dravolin
