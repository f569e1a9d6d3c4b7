#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/locale/app_localizations.h"
#include "features/shell/source_route_controller.h"

namespace dravolin {

// Where a crumb leads when clicked. The way back from the preferences page also forgets the
// stored source route.
struct CrumbAction {
  std::string target;
  bool consumeSourceRoute = false;
  friend bool operator==(const CrumbAction&, const CrumbAction&) = default;
};

struct Crumb {
  std::string label;
  std::optional<CrumbAction> action;  // none: plain text (always for the last crumb)
  bool isLast = false;
  friend bool operator==(const Crumb&, const Crumb&) = default;
};

// The name of a location: by prefix, preferences, hotkeys, engineering, else home.
StringKey locationLabelKey(std::string_view location);

// The breadcrumb for the current location. On the preferences (and hotkeys) page: the page
// the user came from, leading back, then the page. Elsewhere: "Home", leading home unless
// already there, then the page when it is not home.
std::vector<Crumb> breadcrumbsFor(std::string_view location, const std::optional<std::string>& sourceRoute,
                                  const AppLocalizations& localizations);

// Runs a crumb's action; `go` navigates.
void runCrumbAction(const CrumbAction& action, SourceRouteController& sourceRoute,
                    const std::function<void(const std::string&)>& go);

// The title bar's preferences and hotkeys buttons: remember where the user was (unless already
// on that page, which keeps the earlier source) and open the page.
void openPreferences(std::string_view currentLocation, SourceRouteController& sourceRoute,
                     const std::function<void(const std::string&)>& go);
void openHotkeys(std::string_view currentLocation, SourceRouteController& sourceRoute,
                 const std::function<void(const std::string&)>& go);

}  // namespace dravolin
