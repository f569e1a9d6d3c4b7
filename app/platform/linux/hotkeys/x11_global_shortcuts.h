#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include "core/loop/loop_mailbox.h"
#include "features/hotkeys/global_shortcuts_service.h"

namespace dravolin {

// Global shortcuts on an X11 display: passive key grabs on the root window, one per key code
// the keysym has and per combination of Caps Lock and Num Lock, so the locks never stop a
// shortcut. A grab another client already holds fails with BadAccess: the shortcut is then
// reported as taken elsewhere and none of its grabs is kept. Presses arrive on a reader thread
// of its own and reach the listener on the loop; a held key repeats its press at the keyboard's
// rate, as X11 sends it.
class X11GlobalShortcuts final : public GlobalShortcutsService {
 public:
  // Connects to `display` ("" for $DISPLAY); without a display the service is unavailable.
  X11GlobalShortcuts(EventLoop& loop, const std::string& display);
  // Lets go of every grab, stops the reader and disconnects.
  ~X11GlobalShortcuts() override;
  X11GlobalShortcuts(const X11GlobalShortcuts&) = delete;
  X11GlobalShortcuts& operator=(const X11GlobalShortcuts&) = delete;

  [[nodiscard]] GlobalShortcutsAvailability availability() const override;
  void setListener(Listener listener) override { listener_ = std::move(listener); }
  void bind(const std::vector<Shortcut>& shortcuts) override;

 private:
  struct Grab {
    Shortcut shortcut;
    std::vector<std::uint8_t> keycodes;
    std::uint16_t modifiers = 0;
  };

  [[nodiscard]] std::vector<std::uint8_t> keycodesOf(const Shortcut& shortcut) const;
  // True when every grab of the shortcut took; otherwise none is kept.
  bool grab(const Grab& grab);
  void ungrab(const Grab& grab);
  void readEvents();
  void onKey(std::uint8_t keycode, std::uint16_t state, bool pressed);

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
  xcb_key_symbols_t* symbols_ = nullptr;
  std::vector<Grab> grabs_;
  Listener listener_;
  std::shared_ptr<LoopMailbox> mailbox_;
  // Tasks already queued on the loop check it: they may run after the service is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::thread reader_;
};

}  // namespace dravolin
