#include "ui/app_start.h"

#include <QQuickStyle>
#include <cstdio>

#include "core/settings/settings_folder.h"
#include "platform/sim/default_simulated_fleet.h"
#include "platform/sim/simulated_fleet_file.h"
#include "ui/gui_application.h"
#ifdef _WIN32
#include "platform/windows/windows_settings_folder.h"
#endif

namespace dravolin {

std::optional<MonitorSource> monitorSourceFor(const AppOptions& options) {
  if (!options.simulate) return MonitorSource{};
  if (options.simulate->empty()) return MonitorSource{std::make_shared<SimulatedFleet>(defaultSimulatedFleetConfig())};
  auto fleet = loadSimulatedFleetFile(*options.simulate);
  if (!fleet.ok()) {
    std::fprintf(stderr, "kelvane: %s\n", fleet.error().message.c_str());
    return std::nullopt;
  }
  return MonitorSource{std::make_shared<SimulatedFleet>(fleet.value())};
}

void configureApplication() {
  GuiApplication::setApplicationName("kelvane");
  GuiApplication::setOrganizationName(QString::fromUtf8(kCompanyName.data(), static_cast<qsizetype>(kCompanyName.size())));
  // The tray keeps the application running with its window closed; the session ends it.
  GuiApplication::setQuitOnLastWindowClosed(false);
  QQuickStyle::setStyle("Basic");
}

std::filesystem::path systemSettingsFolder() {
#ifdef _WIN32
  return windowsSettingsFolder();
#else
  return linuxSettingsFolder();
#endif
}

}  // namespace dravolin
