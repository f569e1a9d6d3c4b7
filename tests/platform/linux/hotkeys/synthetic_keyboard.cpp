/*
 * Turns keysyms into keycodes of the connected X server and injects them as fake key events. Each
 * event ends with a round trip, so a sequence of presses has reached the server when the call
 * returns.
 */
#include "synthetic_keyboard.h"

#include <xcb/xtest.h>

#include <cstdlib>

namespace dravolin::testing {

SyntheticKeyboard::SyntheticKeyboard(const std::string& display) {
  connection_ = xcb_connect(display.c_str(), nullptr);
  // xcb_connect returns an object even on failure, and that object must still be disconnected. The
  // null pointer left behind is what connected() reports.
  if (xcb_connection_has_error(connection_) != 0) {
    xcb_disconnect(connection_);
    connection_ = nullptr;
    return;
  }
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  symbols_ = xcb_key_symbols_alloc(connection_);
}

SyntheticKeyboard::~SyntheticKeyboard() {
  if (connection_ == nullptr) return;
  xcb_key_symbols_free(symbols_);
  xcb_disconnect(connection_);
}

void SyntheticKeyboard::send(std::uint8_t type, std::uint32_t keysym) {
  xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, keysym);
  // A keysym the keyboard layout lacks sends no event.
  if (codes != nullptr && *codes != XCB_NO_SYMBOL) {
    xcb_test_fake_input(connection_, type, *codes, XCB_CURRENT_TIME, root_, 0, 0, 0);
  }
  std::free(codes);
  // A round trip: the server has handled the event before the test goes on.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void SyntheticKeyboard::press(std::uint32_t keysym) { send(XCB_KEY_PRESS, keysym); }
void SyntheticKeyboard::release(std::uint32_t keysym) { send(XCB_KEY_RELEASE, keysym); }

void SyntheticKeyboard::tap(const std::vector<std::uint32_t>& modifiers, std::uint32_t key) {
  for (const auto modifier : modifiers) press(modifier);
  press(key);
  release(key);
  // Released in reverse, as nested holds end.
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) release(*it);
}

}  // namespace dravolin::testing
