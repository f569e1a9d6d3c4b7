#include "core/theme/color_scheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/theme/theme_seeds.h"

namespace dravolin {
namespace {

std::string hexOf(Argb color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", redOf(color), greenOf(color), blueOf(color));
  return text;
}

Argb argbFromHex(const std::string& hex) {
  return 0xFF000000u | static_cast<Argb>(std::stoul(hex.substr(1), nullptr, 16));
}

int largestChannelDifference(Argb a, Argb b) {
  return std::max({std::abs(redOf(a) - redOf(b)), std::abs(greenOf(a) - greenOf(b)), std::abs(blueOf(a) - blueOf(b))});
}

nlohmann::json referenceSchemes() {
  std::ifstream file(std::string(DRAVOLIN_TEST_DATA_DIR) + "/md3_schemes.json");
  return nlohmann::json::parse(file).at("schemes");
}

// Reference schemes keyed "<seed id>/<light|dark>": every role must match to within one unit
// per channel (the reference solver stops its search at a slightly different point).
TEST(ColorScheme, ReproducesEveryRoleOfTheReferenceSchemes) {
  const nlohmann::json schemes = referenceSchemes();
  ASSERT_FALSE(schemes.empty());
  int exact = 0;
  int compared = 0;
  int worst = 0;
  for (const auto& [key, roles] : schemes.items()) {
    const std::string seedId = key.substr(0, key.find('/'));
    const std::string mode = key.substr(key.find('/') + 1);
    ASSERT_TRUE(mode == "light" || mode == "dark") << key;
    const Argb seed = themeSeedColorOf(seedId);
    ASSERT_TRUE(seedId == "indigo" || seed != themeSeedColorOf("indigo")) << "unknown seed in " << key;
    const ColorScheme scheme = mode == "light" ? appLightScheme(seed) : appDarkScheme(seed);
    EXPECT_EQ(scheme.isDark, mode == "dark") << key;

    for (const auto& [name, value] : roles.items()) {
      const auto role = std::ranges::find(kColorSchemeRoles, name, &ColorSchemeRole::name);
      EXPECT_NE(role, kColorSchemeRoles.end()) << key << ": reference role " << name << " is not in ColorScheme";
    }
    for (const ColorSchemeRole& role : kColorSchemeRoles) {
      const std::string name(role.name);
      if (!roles.contains(name)) {
        ADD_FAILURE() << key << ": no reference for " << name;
        continue;
      }
      const Argb expected = argbFromHex(roles.at(name).get<std::string>());
      const Argb actual = scheme.*role.member;
      const int difference = largestChannelDifference(expected, actual);
      ++compared;
      exact += difference == 0 ? 1 : 0;
      worst = std::max(worst, difference);
      EXPECT_LE(difference, 1) << key << " " << name << ": expected " << hexOf(expected) << ", got " << hexOf(actual);
    }
  }
  std::cout << exact << " of " << compared << " reference roles exact, largest channel difference " << worst << "\n";
}

TEST(ColorScheme, RoleTableNamesEachFieldOnce) {
  for (std::size_t i = 0; i < kColorSchemeRoles.size(); ++i) {
    for (std::size_t j = i + 1; j < kColorSchemeRoles.size(); ++j) {
      EXPECT_NE(kColorSchemeRoles[i].name, kColorSchemeRoles[j].name);
      EXPECT_NE(kColorSchemeRoles[i].member, kColorSchemeRoles[j].member) << kColorSchemeRoles[i].name;
    }
  }
  // Every Argb field is listed: the struct holds nothing but them and isDark.
  EXPECT_EQ(kColorSchemeRoles.size(), (sizeof(ColorScheme) - alignof(ColorScheme)) / sizeof(Argb));
}

}  // namespace
}  // namespace dravolin
