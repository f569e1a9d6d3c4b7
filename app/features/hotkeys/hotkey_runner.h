#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/loop/event_loop.h"
#include "core/providers/provider_container.h"
#include "features/controls/levels/monitor_level_channel.h"
#include "features/controls/linked_brightness/linked_brightness_controller.h"
#include "features/hotkeys/hotkey_bindings.h"
#include "features/hotkeys/level_indication.h"
#include "features/monitors/providers/monitors_controller.h"
#include "features/monitors/providers/selected_monitor.h"
#include "features/monitors/specs/effective_vcp_spec_provider.h"
#include "features/profiles/profile_apply.h"
#include "features/profiles/profile_store.h"

namespace dravolin {

// The monitors a hotkey acts on: the ones whose desktop rectangle holds the pointer (both of
// a cloned pair), the selected one, or every one that answers DDC/CI. Only monitors that
// answer DDC/CI are ever returned.
std::vector<Monitor> hotkeyTargets(HotkeyTarget target, const std::vector<Monitor>& monitors,
                                   const Monitor* selected, std::optional<PointF> pointer);

// What a hotkey press does to the monitors. Brightness and contrast steps behave like a
// slider drag on each monitor (the cache follows each press, the monitor gets the value once
// the presses pause, so a held key costs few writes), respect the locks, and need the current
// value: a press before it is known only asks for it. Brightness on all monitors moves the
// linked level, so every monitor keeps to its calibration. Input sources and image modes are
// written at once. Everything goes ahead of other traffic, but for a profile: it is read
// afresh from `profiles` at each press and applied to each target of its model as the
// profiles panel applies it (a press on a monitor still applying one starts over).
class HotkeyRunner {
 public:
  using PointerPosition = std::function<std::optional<PointF>()>;
  using Indicate = std::function<void(const std::vector<LevelIndication>&)>;

  HotkeyRunner(EventLoop& loop, MonitorsController& monitors, SelectedMonitor& selected, EffectiveVcpSpecFamily& specs,
               std::shared_ptr<VcpCacheController> cache, std::shared_ptr<VcpService> service,
               LinkedBrightnessController& linked, ProfileStore profiles, PointerPosition pointer);
  HotkeyRunner(const HotkeyRunner&) = delete;
  HotkeyRunner& operator=(const HotkeyRunner&) = delete;

  void setIndicate(Indicate indicate) { indicate_ = std::move(indicate); }
  void run(const HotkeyBinding& binding);

 private:
  MonitorLevelChannel& channel(const Monitor& monitor, int code);
  VcpReadScheduler& readerFor(const Monitor& monitor);
  std::optional<LevelIndication> stepLevel(const Monitor& monitor, int code, int delta);
  std::vector<LevelIndication> stepLinkedBrightness(const std::vector<Monitor>& targets, int delta);
  std::optional<LevelIndication> choose(const Monitor& monitor, const HotkeyAction& action);
  std::vector<LevelIndication> applyProfile(const std::vector<Monitor>& targets, const std::string& name);

  EventLoop& loop_;
  MonitorsController& monitors_;
  SelectedMonitor& selected_;
  EffectiveVcpSpecFamily& specs_;
  std::shared_ptr<VcpCacheController> cache_;
  std::shared_ptr<VcpService> service_;
  LinkedBrightnessController& linked_;
  ProfileStore profiles_;
  PointerPosition pointer_;
  Indicate indicate_;
  // One per monitor and code, so the presses of a held key share one pause; dropped with
  // each new monitor list (they send what still waits).
  std::map<std::pair<std::string, int>, std::unique_ptr<MonitorLevelChannel>> channels_;
  std::map<std::string, std::unique_ptr<VcpReadScheduler>> readers_;  // input and image mode
  std::map<std::string, std::unique_ptr<ProfileApplyController>> applying_;  // by monitor id
  Subscription monitorsSubscription_;
};

// Over the application's providers; `pointer` tells where the pointer is on the desktop.
std::unique_ptr<HotkeyRunner> makeHotkeyRunner(ProviderContainer& container, HotkeyRunner::PointerPosition pointer);

}  // namespace dravolin
