#pragma once

#include <optional>
#include <string_view>

// What the PIP/PBP diagram shows, decoded from the monitor's values. A value the cache does
// not have yet is none and decodes like an unknown one.

namespace dravolin {

// The cached values the diagram follows.
struct PipPbpValues {
  std::optional<int> mode;       // 0xA5
  std::optional<int> mainInput;  // 0x60
  std::optional<int> subInput;   // 0xEA
  std::optional<int> layout;     // 0xEC
  std::optional<int> audio;      // 0xE0
  std::optional<int> kvm;        // 0x21
  friend bool operator==(const PipPbpValues&, const PipPbpValues&) = default;
};

enum class PipPbpMode { off, pip, pbp };
PipPbpMode pipPbpModeOf(std::optional<int> mode);
inline bool showsSecondPicture(PipPbpMode mode) { return mode != PipPbpMode::off; }

// A window's input (0x60, 0xEA): "DP-1", "DP-2", "HDMI-1", "HDMI-2", "Type-C", else "—".
std::string_view inputSourceLabel(std::optional<int> input);
// The input playing the sound (0xE0), which numbers the inputs its own way.
std::string_view audioSourceLabel(std::optional<int> audio);

// The USB upstream port of the KVM switch; none while the monitor chooses it by itself.
enum class KvmPort { none, usbB, usbC };
KvmPort kvmPortOf(std::optional<int> kvm);
std::string_view kvmPortLabel(KvmPort port);  // "USB-B", "USB-C", or empty

enum class ScreenCorner { leftTop, rightTop, leftBottom, rightBottom };
ScreenCorner oppositeCorner(ScreenCorner corner);

// The PIP window from 0xEC: bits 0–3 its size, bits 4–7 its corner. Unknown bits read as the
// medium size and the left top; no value at all as the monitor's own default, medium at the
// right top.
struct PipWindowLayout {
  double areaShare = 0.15;  // of the screen's area
  ScreenCorner corner = ScreenCorner::rightTop;
  friend bool operator==(const PipWindowLayout&, const PipWindowLayout&) = default;
};
PipWindowLayout pipWindowLayoutOf(std::optional<int> layout);

}  // namespace dravolin
