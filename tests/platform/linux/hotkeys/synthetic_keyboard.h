#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dravolin::testing {

// Key presses as a user makes them, sent to an X server through the XTEST extension: the
// server routes them like real ones, grabs included.
class SyntheticKeyboard {
 public:
  explicit SyntheticKeyboard(const std::string& display);
  ~SyntheticKeyboard();
  SyntheticKeyboard(const SyntheticKeyboard&) = delete;
  SyntheticKeyboard& operator=(const SyntheticKeyboard&) = delete;

  [[nodiscard]] bool connected() const { return connection_ != nullptr; }
  // Holds the modifiers (keysyms), presses and releases `key`, then lets go of the modifiers.
  void tap(const std::vector<std::uint32_t>& modifiers, std::uint32_t key);
  void press(std::uint32_t keysym);
  void release(std::uint32_t keysym);

 private:
  void send(std::uint8_t type, std::uint32_t keysym);

  xcb_connection_t* connection_ = nullptr;
  xcb_key_symbols_t* symbols_ = nullptr;
  xcb_window_t root_ = 0;
};

inline constexpr std::uint32_t kControlL = 0xffe3;
inline constexpr std::uint32_t kAltL = 0xffe9;
inline constexpr std::uint32_t kUp = 0xff52;
inline constexpr std::uint32_t kDown = 0xff54;

}  // namespace dravolin::testing
