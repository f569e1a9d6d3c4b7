#pragma once

#include <string>

#include "core/locale/app_localizations.h"
#include "features/monitors/providers/monitors_controller.h"

namespace dravolin {

// What the home page shows for the monitor list: a progress indicator, an error text, the
// "no monitors" notice, or the topology scene.
enum class HomePageKind { loading, error, empty, scene };

struct HomePageState {
  HomePageKind kind = HomePageKind::loading;
  std::string message;  // the error or notice text; empty for loading and the scene
  friend bool operator==(const HomePageState&, const HomePageState&) = default;
};

HomePageState homePageStateOf(const MonitorsState& monitors, const AppLocalizations& localizations);

}  // namespace dravolin
