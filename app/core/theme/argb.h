#pragma once

#include <cstdint>

namespace dravolin {

// A colour as 0xAARRGGBB.
using Argb = std::uint32_t;

constexpr std::uint8_t alphaOf(Argb color) { return static_cast<std::uint8_t>(color >> 24); }
constexpr std::uint8_t redOf(Argb color) { return static_cast<std::uint8_t>(color >> 16); }
constexpr std::uint8_t greenOf(Argb color) { return static_cast<std::uint8_t>(color >> 8); }
constexpr std::uint8_t blueOf(Argb color) { return static_cast<std::uint8_t>(color); }
constexpr Argb argbFromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return 0xFF000000u | (Argb{red} << 16) | (Argb{green} << 8) | Argb{blue};
}

}  // namespace dravolin
