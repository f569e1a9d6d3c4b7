#pragma once

#include "core/providers/provider_container.h"
#include "features/monitors/services/desktop_screens.h"

namespace dravolin {

// Points the application's monitor services at Linux: the monitors from the kernel's DRM
// connectors placed by `screens`, DDC/CI over i2c-dev, and with `watchDeviceEvents` the
// connectors' hot-plugs and the system's wake-ups as display events (each refreshes the list,
// which drops the value cache and probes again). Call before anything reads those providers.
void useLinuxPlatform(ProviderContainer& container, DesktopScreensSource screens, bool watchDeviceEvents);

}  // namespace dravolin
