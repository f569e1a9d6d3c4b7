#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/loop/loop_mailbox.h"
#include "features/hotkeys/global_shortcuts_service.h"

namespace dravolin {

// Global shortcuts through the desktop portal's GlobalShortcuts interface on the session bus,
// the way a Wayland desktop offers them. Each `bind` closes the session before (the portal lets
// a session bind once) and creates one for the new set, asking for each combination as its
// preferred trigger; the desktop decides (it may ask the user), and every shortcut its answer
// leaves out is reported refused. Presses are the portal's Activated and Deactivated signals;
// as the portal need not repeat a held key, a press held past kRepeatDelay repeats every
// kRepeatInterval until released, unless the portal repeats it itself.
//
// All bus traffic runs on a thread of its own, which also connects: a bus that never answers
// holds up neither construction nor the end. Until the portal has answered the service counts
// as available (shortcuts wait); a bus without the interface makes it unavailable.
class PortalGlobalShortcuts final : public GlobalShortcutsService {
 public:
  static constexpr auto kRepeatDelay = std::chrono::milliseconds(500);
  static constexpr auto kRepeatInterval = std::chrono::milliseconds(40);

  // `busAddress` "" is the user's session bus.
  PortalGlobalShortcuts(EventLoop& loop, const std::string& busAddress);
  ~PortalGlobalShortcuts() override;
  PortalGlobalShortcuts(const PortalGlobalShortcuts&) = delete;
  PortalGlobalShortcuts& operator=(const PortalGlobalShortcuts&) = delete;

  [[nodiscard]] GlobalShortcutsAvailability availability() const override { return availability_; }
  void setListener(Listener listener) override { listener_ = std::move(listener); }
  void bind(const std::vector<Shortcut>& shortcuts) override;

 private:
  class BusThread;

  // On the loop thread, from the bus thread's posts.
  void onAvailability(bool offered);
  void onOutcomes(const std::map<Shortcut, GrabOutcome>& outcomes);
  void onActivated(const Shortcut& shortcut);
  void onDeactivated(const Shortcut& shortcut);
  void repeat(const Shortcut& shortcut);

  EventLoop& loop_;
  GlobalShortcutsAvailability availability_ = GlobalShortcutsAvailability::available;
  Listener listener_;
  struct Held {
    Timer repeat;
    bool portalRepeats = false;
  };
  std::map<Shortcut, Held> held_;
  std::shared_ptr<LoopMailbox> mailbox_;
  // Tasks already queued on the loop check it: they may run after the service is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<BusThread> bus_;
};

}  // namespace dravolin
