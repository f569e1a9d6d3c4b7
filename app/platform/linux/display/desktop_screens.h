#pragma once

#include <functional>
#include <string>
#include <vector>

#include "features/monitors/model/monitor.h"

namespace dravolin {

// One output of the desktop as the display server shows it. The maker, model and serial number
// are what the display server read from the monitor's EDID, in its own words.
struct DesktopScreen {
  std::string name;  // as the display server names the output, e.g. "DP-1"
  std::string manufacturer;
  std::string model;
  std::string serialNumber;
  PointF position;  // top-left in virtual-desktop pixels
  SizeF size;       // in pixels
  double refreshRate = 0;
  bool primary = false;
};

// The desktop's outputs, called on the loop thread. The application gives its screens;
// kelvanectl, which shows no desktop, gives none.
using DesktopScreensSource = std::function<std::vector<DesktopScreen>()>;

}  // namespace dravolin
