#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/locale/app_localizations.h"
#include "features/shell/app_routes.h"
#include "features/shell/breadcrumbs.h"

namespace dravolin {
namespace {

TEST(AppRoutesTest, OnlyThePagelessLocationIsRedirectedHome) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"/engineering", "/"},    {"/hotkeys", std::nullopt}, {"/", std::nullopt},
      {"/preferences", std::nullopt}, {"/hotkeys/edit", std::nullopt}, {"/Hotkeys", std::nullopt},
  };
  for (const auto& [location, redirect] : cases) EXPECT_EQ(appRouteRedirect(location), redirect) << location;
  EXPECT_EQ(appPageKeyFor("/"), "home");
  EXPECT_EQ(appPageKeyFor("/hotkeys"), "hotkeys");
  EXPECT_EQ(appPageKeyFor("/engineering"), "home");
  EXPECT_EQ(appPageKeyFor("/preferences"), "preferences");
  EXPECT_EQ(appPageKeyFor("/nowhere"), std::nullopt);
  EXPECT_EQ(kInitialLocation, "/");
}

TEST(BreadcrumbTest, LocationsAreNamedByPrefix) {
  const std::vector<std::pair<std::string, StringKey>> cases = {
      {"/", StringKey::navHome},
      {"/preferences", StringKey::navPreferences},
      {"/preferences/theme", StringKey::navPreferences},
      {"/hotkeys", StringKey::navHotkeys},
      {"/engineering", StringKey::navEngineering},
      {"/engineering/vcp", StringKey::navEngineering},
      {"/elsewhere", StringKey::navHome},
  };
  for (const auto& [location, key] : cases) EXPECT_EQ(locationLabelKey(location), key) << location;
}

class BreadcrumbFlowTest : public ::testing::Test {
 protected:
  std::vector<Crumb> crumbs() const { return breadcrumbsFor(location, sourceRoute.state(), english); }
  void go(const std::string& target) { location = target; }
  void click(const Crumb& crumb) {
    ASSERT_TRUE(crumb.action.has_value()) << crumb.label << " is not clickable";
    runCrumbAction(*crumb.action, sourceRoute, [this](const std::string& target) { go(target); });
  }
  void pressPreferences() {
    openPreferences(location, sourceRoute, [this](const std::string& target) { go(target); });
  }
  void pressHotkeys() {
    openHotkeys(location, sourceRoute, [this](const std::string& target) { go(target); });
  }

  const AppLocalizations& english = lookupAppLocalizations(Locale("en"));
  SourceRouteController sourceRoute;
  std::string location = "/";
};

TEST_F(BreadcrumbFlowTest, HomeShowsOneCrumbThatDoesNothing) {
  EXPECT_EQ(crumbs(), (std::vector<Crumb>{{"Home", std::nullopt, true}}));
}

TEST_F(BreadcrumbFlowTest, ToPreferencesAndBackThroughTheHomeCrumb) {
  pressPreferences();
  EXPECT_EQ(location, "/preferences");
  EXPECT_EQ(sourceRoute.state(), "/");
  const auto trail = crumbs();
  EXPECT_EQ(trail, (std::vector<Crumb>{{"Home", CrumbAction{"/", true}, false}, {"Preferences", std::nullopt, true}}));

  pressPreferences();  // pressed again on the preferences page
  EXPECT_EQ(sourceRoute.state(), "/") << "the earlier source is kept";

  click(trail[0]);
  EXPECT_EQ(location, "/");
  EXPECT_EQ(sourceRoute.state(), std::nullopt) << "going back clears the source route";
}

TEST_F(BreadcrumbFlowTest, PreferencesLeadBackToWhereverTheUserCameFrom) {
  location = "/engineering";
  EXPECT_EQ(crumbs(), (std::vector<Crumb>{{"Home", CrumbAction{"/", false}, false}, {"Engineering", std::nullopt, true}}));
  pressPreferences();
  EXPECT_EQ(crumbs()[0], (Crumb{"Engineering", CrumbAction{"/engineering", true}, false}));

  sourceRoute.set(std::nullopt);  // no source known: back leads home
  EXPECT_EQ(crumbs()[0], (Crumb{"Home", CrumbAction{"/", true}, false}));
  location = "/hotkeys";
  EXPECT_EQ(crumbs()[1], (Crumb{"Hotkeys", std::nullopt, true}));
}

TEST_F(BreadcrumbFlowTest, HotkeysOpenFromHomeOrPreferencesAndLeadBack) {
  pressHotkeys();
  EXPECT_EQ(location, "/hotkeys");
  EXPECT_EQ(crumbs(), (std::vector<Crumb>{{"Home", CrumbAction{"/", true}, false}, {"Hotkeys", std::nullopt, true}}));
  click(crumbs()[0]);
  EXPECT_EQ(location, "/");

  pressPreferences();
  pressHotkeys();
  EXPECT_EQ(crumbs()[0], (Crumb{"Preferences", CrumbAction{"/preferences", true}, false}));
  pressHotkeys();  // pressed again on the hotkeys page
  EXPECT_EQ(sourceRoute.state(), "/preferences") << "the earlier source is kept";
}

TEST_F(BreadcrumbFlowTest, LabelsFollowTheInterfaceLanguage) {
  location = "/preferences";
  const auto& japanese = lookupAppLocalizations(Locale("ja"));
  const auto trail = breadcrumbsFor(location, std::nullopt, japanese);
  EXPECT_EQ(trail[0].label, japanese.navHome());
  EXPECT_EQ(trail[1].label, japanese.navPreferences());
  EXPECT_NE(trail[1].label, "Preferences");
}

TEST(SourceRouteControllerTest, ConsumeHandsOutTheRouteOnce) {
  SourceRouteController route;
  route.set("/engineering");
  EXPECT_EQ(route.consume(), "/engineering");
  EXPECT_EQ(route.consume(), std::nullopt);
}

}  // namespace
}  // namespace dravolin
