#pragma once

#include <optional>

namespace dravolin {

// The settings drawn like the monitor's own OSD instead of with the generic controls.
enum class VcpCustomSelector {
  inputSource,            // tiles with connector drawings
  aimPoint,               // tiles with crosshair drawings
  refreshRateNumber,      // tiles with the counter in a corner
  language,               // the current language and a menu of the others
  staticScreenDetection,  // a switch and the sub-settings it enables
  pipPbpComposite,        // the PIP window's size and location and the PBP size
};

// The custom selector of `code`, if it has one.
std::optional<VcpCustomSelector> customSelectorFor(int code);

}  // namespace dravolin
