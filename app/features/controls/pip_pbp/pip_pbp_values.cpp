#include "features/controls/pip_pbp/pip_pbp_values.h"

#include "features/monitors/specs/vcp_codes.h"

namespace dravolin {
namespace {

constexpr std::string_view kNoInput = "\u2014";

// 0xEC's size and location fields.
constexpr int kSizeMask = 0x0F;
constexpr int kLocationShift = 4;
constexpr int kLocationMask = 0x0F;
constexpr int kDefaultLayout = 0x11;  // medium, right top

}  // namespace

PipPbpMode pipPbpModeOf(std::optional<int> mode) {
  if (mode == kPipPbpModePip) return PipPbpMode::pip;
  if (mode == kPipPbpModePbp) return PipPbpMode::pbp;
  return PipPbpMode::off;
}

std::string_view inputSourceLabel(std::optional<int> input) {
  switch (input.value_or(-1)) {
    case 15: return "DP-1";
    case 16: return "DP-2";
    case 17: return "HDMI-1";
    case 18: return "HDMI-2";
    case 21: return "Type-C";
    default: return kNoInput;
  }
}

std::string_view audioSourceLabel(std::optional<int> audio) {
  switch (audio.value_or(-1)) {
    case 1: return "HDMI-1";
    case 2: return "HDMI-2";
    case 3: return "DP-1";
    case 4: return "DP-2";
    case 5: return "Type-C";
    default: return kNoInput;
  }
}

KvmPort kvmPortOf(std::optional<int> kvm) {
  if (kvm == 1) return KvmPort::usbB;
  if (kvm == 2) return KvmPort::usbC;
  return KvmPort::none;
}

std::string_view kvmPortLabel(KvmPort port) {
  switch (port) {
    case KvmPort::usbB: return "USB-B";
    case KvmPort::usbC: return "USB-C";
    case KvmPort::none: return "";
  }
  return "";
}

ScreenCorner oppositeCorner(ScreenCorner corner) {
  switch (corner) {
    case ScreenCorner::leftTop: return ScreenCorner::rightBottom;
    case ScreenCorner::rightTop: return ScreenCorner::leftBottom;
    case ScreenCorner::leftBottom: return ScreenCorner::rightTop;
    case ScreenCorner::rightBottom: return ScreenCorner::leftTop;
  }
  return ScreenCorner::rightBottom;
}

PipWindowLayout pipWindowLayoutOf(std::optional<int> layout) {
  const int value = layout.value_or(kDefaultLayout);
  PipWindowLayout decoded;
  switch (value & kSizeMask) {
    case 0: decoded.areaShare = 0.0625; break;
    case 2: decoded.areaShare = 0.25; break;
    default: decoded.areaShare = 0.15; break;
  }
  switch ((value >> kLocationShift) & kLocationMask) {
    case 1: decoded.corner = ScreenCorner::rightTop; break;
    case 2: decoded.corner = ScreenCorner::leftBottom; break;
    case 4: decoded.corner = ScreenCorner::rightBottom; break;
    default: decoded.corner = ScreenCorner::leftTop; break;
  }
  return decoded;
}

}  // namespace dravolin
