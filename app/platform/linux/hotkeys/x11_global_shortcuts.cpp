#include "platform/linux/hotkeys/x11_global_shortcuts.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <map>

#include "platform/linux/hotkeys/x11_key_names.h"

namespace dravolin {
namespace {

constexpr std::array<std::uint16_t, 4> kLockVariants{0, kX11CapsLock, kX11NumLock, kX11CapsLock | kX11NumLock};

}  // namespace

X11GlobalShortcuts::X11GlobalShortcuts(EventLoop& loop, const std::string& display)
    : mailbox_(LoopMailbox::create(loop)) {
  connection_ = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  if (xcb_connection_has_error(connection_) != 0) {
    xcb_disconnect(connection_);
    connection_ = nullptr;
    return;
  }
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  symbols_ = xcb_key_symbols_alloc(connection_);
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) == 0) {
    wakeRead_ = pipeEnds[0];
    wakeWrite_ = pipeEnds[1];
  }
  reader_ = std::thread([this] { readEvents(); });
}

X11GlobalShortcuts::~X11GlobalShortcuts() {
  alive_.reset();
  mailbox_->close();
  if (connection_ == nullptr) return;
  for (const auto& grab : grabs_) ungrab(grab);
  xcb_flush(connection_);
  if (wakeWrite_ >= 0) (void)!write(wakeWrite_, "x", 1);
  if (reader_.joinable()) reader_.join();
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
  xcb_key_symbols_free(symbols_);
  xcb_disconnect(connection_);
}

GlobalShortcutsAvailability X11GlobalShortcuts::availability() const {
  return connection_ == nullptr ? GlobalShortcutsAvailability::noDisplayServer : GlobalShortcutsAvailability::available;
}

std::vector<std::uint8_t> X11GlobalShortcuts::keycodesOf(const Shortcut& shortcut) const {
  std::vector<std::uint8_t> keycodes;
  const auto keysym = x11KeysymOf(shortcut.key);
  if (!keysym) return keycodes;
  xcb_keycode_t* found = xcb_key_symbols_get_keycode(symbols_, *keysym);
  for (const xcb_keycode_t* code = found; code != nullptr && *code != XCB_NO_SYMBOL; ++code) keycodes.push_back(*code);
  std::free(found);
  return keycodes;
}

bool X11GlobalShortcuts::grab(const Grab& grab) {
  std::vector<xcb_void_cookie_t> cookies;
  for (const auto keycode : grab.keycodes) {
    for (const auto locks : kLockVariants) {
      cookies.push_back(xcb_grab_key_checked(connection_, 1, root_, static_cast<std::uint16_t>(grab.modifiers | locks),
                                             keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
  }
  // Another client's grab of the same combination answers BadAccess.
  bool refused = false;
  for (const auto cookie : cookies) {
    if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
      refused = true;
      std::free(error);
    }
  }
  // Half a grab would make the shortcut work only with some lock keys on: keep all or none.
  if (refused) ungrab(grab);
  return !refused;
}

void X11GlobalShortcuts::ungrab(const Grab& grab) {
  for (const auto keycode : grab.keycodes) {
    for (const auto locks : kLockVariants) {
      xcb_ungrab_key(connection_, keycode, root_, static_cast<std::uint16_t>(grab.modifiers | locks));
    }
  }
}

void X11GlobalShortcuts::bind(const std::vector<Shortcut>& shortcuts) {
  if (connection_ == nullptr) return;
  for (const auto& old : grabs_) ungrab(old);
  grabs_.clear();
  std::map<Shortcut, GrabOutcome> outcomes;
  for (const auto& shortcut : shortcuts) {
    Grab next{shortcut, keycodesOf(shortcut), x11ModifiersOf(shortcut.modifiers)};
    if (next.keycodes.empty()) {
      outcomes[shortcut] = GrabOutcome::notOnThisKeyboard;
    } else if (grab(next)) {
      outcomes[shortcut] = GrabOutcome::active;
      grabs_.push_back(std::move(next));
    } else {
      outcomes[shortcut] = GrabOutcome::takenElsewhere;
    }
  }
  xcb_flush(connection_);
  // Reported from the loop, never inside the call that asked.
  (void)mailbox_->post([alive = std::weak_ptr(alive_), this, outcomes] {
    if (alive.lock() && listener_.outcomes) listener_.outcomes(outcomes);
  });
}

void X11GlobalShortcuts::onKey(std::uint8_t keycode, std::uint16_t state, bool pressed) {
  const auto modifiers = static_cast<std::uint16_t>(state & kX11ShortcutModifiers);
  for (const auto& grab : grabs_) {
    if (grab.modifiers != modifiers) continue;
    for (const auto code : grab.keycodes) {
      if (code != keycode) continue;
      const auto& callback = pressed ? listener_.pressed : listener_.released;
      if (callback) callback(grab.shortcut);
      return;
    }
  }
}

// The reader thread: waits on the connection and the wake pipe, and hands each key event to
// the loop as plain values.
void X11GlobalShortcuts::readEvents() {
  const int fd = xcb_get_file_descriptor(connection_);
  while (true) {
    std::array<pollfd, 2> fds{{{fd, POLLIN, 0}, {wakeRead_, POLLIN, 0}}};
    if (poll(fds.data(), wakeRead_ >= 0 ? 2 : 1, -1) < 0) continue;
    if (fds[1].revents != 0 || xcb_connection_has_error(connection_) != 0) return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      const auto type = event->response_type & 0x7f;
      if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        (void)mailbox_->post([alive = std::weak_ptr(alive_), this, keycode = key->detail, state = key->state,
                              pressed = type == XCB_KEY_PRESS] {
          if (alive.lock()) onKey(keycode, state, pressed);
        });
      }
      std::free(event);
    }
  }
}

}  // namespace dravolin
