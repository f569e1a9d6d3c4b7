#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/locale/app_localizations.h"
#include "core/theme/argb.h"
#include "features/home/home_tab_icon.h"
#include "features/monitors/model/monitor.h"

namespace dravolin {

// Header and footer text stays legible on every wallpaper: light with a soft dark shadow.
inline constexpr Argb kCardTextColor = 0xFFF2F5F8u;
inline constexpr double kCardDimmedTextOpacity = 0.70;
inline constexpr Argb kCardTextShadowColor = 0xB3000000u;
inline constexpr double kCardTextShadowBlur = 4;

// What a monitor card's screen shows, as texts ready to draw.
struct MonitorCardContent {
  MaterialIcon headerIcon;
  std::string name;                          // "—" when the monitor has none
  std::optional<std::string> primaryBadge;   // only on the primary monitor
  std::string modeText;                      // "2560×1440 · 240Hz"
  std::string manufacturer;                  // "—" when unknown
  std::string topology;                      // "Duplicate" or "Extend"
  std::string watermark;                     // the alias, or the localized fallback
  std::string_view wallpaper;                // asset path
  Argb watermarkColor = 0;
  bool ddcCiSupported = false;
  std::string ddcCiTooltip;                  // "DDC/CI: Yes"
  std::string identifyTooltip;
};

MonitorCardContent monitorCardContentFor(const Monitor& monitor, const std::string& alias, bool selected,
                                         const AppLocalizations& localizations);

// Width × height (truncated) and the refresh rate (rounded): "2560×1440 · 240Hz".
std::string monitorModeText(const Monitor& monitor);

// The watermark's size: 2.5 × the theme's display-small size, 36 when the theme has none.
double watermarkFontSize(std::optional<double> displaySmallSize);
inline constexpr int kWatermarkFontWeight = 800;
inline constexpr double kWatermarkLetterSpacing = 4;

// How far the centred watermark moves right: half the free width, at most 50 pixels.
double watermarkShift(double availableWidth, double textWidth);

}  // namespace dravolin
