#include <gtest/gtest.h>

#include "ui/app_options.h"

namespace dravolin {
namespace {

TEST(AppOptions, ReadsTheSimulationAndHelpSwitchesAndIgnoresTheRest) {
  struct Case {
    std::vector<std::string> arguments;
    bool help;
    std::optional<std::string> simulate;
  };
  const std::vector<Case> cases = {
      {{}, false, std::nullopt},
      {{"--simulate"}, false, ""},
      {{"--simulate=lab.json"}, false, "lab.json"},
      {{"--simulated"}, false, std::nullopt},
      {{"--uninstall", "--help"}, true, std::nullopt},
      {{"-h", "--simulate=a.json", "--simulate=b.json"}, true, "b.json"},
  };
  for (const auto& c : cases) {
    const auto options = parseAppOptions(c.arguments);
    EXPECT_EQ(options.help, c.help) << testing::PrintToString(c.arguments);
    EXPECT_EQ(options.simulate, c.simulate) << testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace dravolin
