#include "features/shell/breadcrumbs.h"

#include "features/shell/app_routes.h"

namespace dravolin {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void openPageFrom(std::string_view page, std::string_view currentLocation, SourceRouteController& sourceRoute,
                  const std::function<void(const std::string&)>& go) {
  if (currentLocation != page) sourceRoute.set(std::string(currentLocation));
  go(std::string(page));
}

}  // namespace

StringKey locationLabelKey(std::string_view location) {
  if (startsWith(location, kPreferencesLocation)) return StringKey::navPreferences;
  if (startsWith(location, kHotkeysLocation)) return StringKey::navHotkeys;
  if (startsWith(location, kEngineeringLocation)) return StringKey::navEngineering;
  return StringKey::navHome;
}

std::vector<Crumb> breadcrumbsFor(std::string_view location, const std::optional<std::string>& sourceRoute,
                                  const AppLocalizations& localizations) {
  const auto labelOf = [&localizations](std::string_view place) { return localizations.text(locationLabelKey(place)); };
  if (location == kPreferencesLocation || location == kHotkeysLocation) {
    const std::string source = sourceRoute.value_or(std::string(kHomeLocation));
    return {Crumb{labelOf(source), CrumbAction{source, true}, false}, Crumb{labelOf(location), std::nullopt, true}};
  }
  const bool home = location == kHomeLocation;
  std::vector<Crumb> crumbs{Crumb{localizations.navHome(),
                                  home ? std::nullopt : std::optional(CrumbAction{std::string(kHomeLocation), false}),
                                  home}};
  if (!home) crumbs.push_back(Crumb{labelOf(location), std::nullopt, true});
  return crumbs;
}

void runCrumbAction(const CrumbAction& action, SourceRouteController& sourceRoute,
                    const std::function<void(const std::string&)>& go) {
  if (action.consumeSourceRoute) (void)sourceRoute.consume();
  go(action.target);
}

void openPreferences(std::string_view currentLocation, SourceRouteController& sourceRoute,
                     const std::function<void(const std::string&)>& go) {
  openPageFrom(kPreferencesLocation, currentLocation, sourceRoute, go);
}

void openHotkeys(std::string_view currentLocation, SourceRouteController& sourceRoute,
                 const std::function<void(const std::string&)>& go) {
  openPageFrom(kHotkeysLocation, currentLocation, sourceRoute, go);
}

}  // namespace dravolin
