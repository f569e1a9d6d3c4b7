#include "features/home/monitor_card_content.h"

#include <algorithm>

#include "features/home/int_conversion.h"
#include "features/home/panel_wallpaper.h"

namespace dravolin {
namespace {

constexpr std::string_view kMissing = "\u2014";  // em dash

std::string orMissing(const std::string& text) { return text.empty() ? std::string(kMissing) : text; }

}  // namespace

std::string monitorModeText(const Monitor& monitor) {
  const std::string width = std::to_string(truncatedInt(monitor.size.width));
  const std::string height = std::to_string(truncatedInt(monitor.size.height));
  return width + "\u00D7" + height + " \u00B7 " + std::to_string(roundedInt(monitor.refreshRate)) + "Hz";
}

MonitorCardContent monitorCardContentFor(const Monitor& monitor, const std::string& alias, bool selected,
                                         const AppLocalizations& localizations) {
  MonitorCardContent content;
  content.headerIcon = monitorHeaderIcon(selected);
  content.name = orMissing(monitor.name);
  if (monitor.isPrimary) content.primaryBadge = localizations.engPrimaryBadge();
  content.modeText = monitorModeText(monitor);
  content.manufacturer = orMissing(monitor.manufacturer);
  content.topology = monitor.topologyMode == TopologyMode::duplicate ? localizations.engTopologyDuplicate()
                                                                     : localizations.engTopologyExtend();
  content.watermark = alias.empty() ? localizations.monitorWatermarkFallback() : alias;
  content.wallpaper = panelWallpaperFor(monitor);
  content.watermarkColor = watermarkColorFor(content.wallpaper);
  content.ddcCiSupported = monitor.ddcCiSupported;
  content.ddcCiTooltip = "DDC/CI: " + (monitor.ddcCiSupported ? localizations.engYes() : localizations.engNo());
  content.identifyTooltip = localizations.identifyTooltip();
  return content;
}

double watermarkFontSize(std::optional<double> displaySmallSize) { return 2.5 * displaySmallSize.value_or(36.0); }

double watermarkShift(double availableWidth, double textWidth) {
  constexpr double kMaxShift = 50;
  return std::clamp((availableWidth - textWidth) / 2, 0.0, kMaxShift);
}

}  // namespace dravolin
