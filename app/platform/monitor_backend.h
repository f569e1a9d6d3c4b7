#pragma once

#include <memory>
#include <stdexcept>

#include "core/providers/provider_container.h"
#include "features/monitors/services/desktop_screens.h"
#include "platform/sim/simulated_fleet.h"

namespace dravolin {

// Which monitors the application and kelvanectl talk to.
struct MonitorBackendChoice {
  // Set: this simulated fleet. None: the monitors of this system.
  std::shared_ptr<const SimulatedFleet> simulatedFleet;
  // Where the monitors sit on the desktop, for back-ends that find monitors below the display
  // server (Linux); none when nobody shows a desktop (kelvanectl).
  DesktopScreensSource desktopScreens;
  // Report hot-plugs and wake-ups the display server does not see as display events, where
  // the back-end must watch for them itself (Linux). The application does; kelvanectl's runs
  // are too short to care.
  bool watchDeviceEvents = false;
};

// This system has no monitor back-end.
class MonitorBackendUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Points the monitor services (enumeration, DDC/CI and what the platform needs with them) at
// the chosen back-end: the one place that decides, for the application and kelvanectl alike.
// Call before anything reads those providers.
void useMonitorBackend(ProviderContainer& container, const MonitorBackendChoice& choice);

}  // namespace dravolin
