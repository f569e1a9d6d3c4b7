#pragma once

#include <functional>
#include <string>
#include <vector>

#include "features/monitors/model/monitor.h"

namespace dravolin {

// One output as the display server shows it on the desktop. Back-ends that find monitors
// below the display server (Linux reads them from the kernel) take their places from here.
struct DesktopScreen {
  std::string name;  // the output as the display server names it, e.g. "DP-1"
  std::string manufacturer;
  std::string model;
  std::string serialNumber;
  PointF position;
  SizeF size;
  double refreshRate = 0;
  bool primary = false;
};

// The desktop's screens now; called on the loop thread. The application gives the display
// server's, kelvanectl none.
using DesktopScreensSource = std::function<std::vector<DesktopScreen>()>;

}  // namespace dravolin
