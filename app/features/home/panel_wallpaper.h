#pragma once

#include <string_view>

#include "core/theme/argb.h"
#include "features/monitors/model/monitor.h"

namespace dravolin {

inline constexpr std::string_view kMonitorFrameImage = "assets/image/monitor.png";
inline constexpr std::string_view kVxWallpaper = "assets/image/VX.JPG";
inline constexpr std::string_view kKrWallpaper = "assets/image/KR.JPG";
inline constexpr std::string_view kLmWallpaper = "assets/image/LM.JPG";
inline constexpr std::string_view kOtherWallpaper = "assets/image/Other.jpg";

// The picture on a card's screen: the product line's wallpaper, "Other" for other makers.
std::string_view panelWallpaperFor(const Monitor& monitor);

// The alias watermark's colour: dark on the light KR wallpaper, light on the others.
Argb watermarkColorFor(std::string_view wallpaper);

}  // namespace dravolin
