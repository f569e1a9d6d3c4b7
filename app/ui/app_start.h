#pragma once

#include <filesystem>
#include <optional>

#include "ui/app_options.h"
#include "ui/app_session.h"

namespace dravolin {

// What every entry into the application library does before it builds a session, whichever
// runner called it.

// The monitors the options ask for; none (the reason printed on stderr) when a fleet file
// cannot be read.
std::optional<MonitorSource> monitorSourceFor(const AppOptions& options);

// The application's names, window policy and controls style. Needs the GuiApplication.
void configureApplication();

// This system's settings folder. Throws std::runtime_error when the system names none.
std::filesystem::path systemSettingsFolder();

}  // namespace dravolin
