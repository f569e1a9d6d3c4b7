#include "features/controls/selectors/connector_class.h"

#include <gtest/gtest.h>

#include <vector>

namespace dravolin {
namespace {

struct LabelCase {
  const char* label;
  ConnectorClass expected;
};

TEST(ConnectorClassTest, LabelsNameTheirConnectorFirstMatchWinning) {
  const std::vector<LabelCase> cases = {
      {"HDMI-2", ConnectorClass::hdmi},
      {"hdmi", ConnectorClass::hdmi},
      {"HDMI/DP", ConnectorClass::hdmi},          // HDMI is checked first
      {"USB-C", ConnectorClass::typeC},
      {"Type C", ConnectorClass::typeC},
      {"TYPE-C", ConnectorClass::typeC},
      {"TypeC", ConnectorClass::typeC},
      {"usbc", ConnectorClass::typeC},
      {"USB-C (DP Alt)", ConnectorClass::typeC},  // Type-C before DisplayPort
      {"DisplayPort-1", ConnectorClass::displayPort},
      {"Display Port", ConnectorClass::displayPort},
      {"DP 1", ConnectorClass::displayPort},
      {"dp", ConnectorClass::displayPort},
      {"DP-2", ConnectorClass::displayPort},
      {"Mini(DP)", ConnectorClass::displayPort},
      {"VGA", ConnectorClass::generic},
      {"DVI-D", ConnectorClass::generic},
      {"", ConnectorClass::generic},
  };
  for (const auto& c : cases) EXPECT_EQ(classifyConnector(c.label), c.expected) << c.label;
}

TEST(ConnectorClassTest, DpCountsOnlyAsASeparateWord) {
  const std::vector<LabelCase> cases = {
      {"ADP", ConnectorClass::generic},
      {"DP1", ConnectorClass::generic},           // a digit continues the word
      {"dp_in", ConnectorClass::generic},         // so does the underscore
      {"mDP", ConnectorClass::generic},
      {"ADP DP", ConnectorClass::displayPort},    // a later occurrence may still be the word
      {"\xC3\xA9" "dp", ConnectorClass::displayPort},  // a non-ASCII letter ("édp") separates words
  };
  for (const auto& c : cases) EXPECT_EQ(classifyConnector(c.label), c.expected) << c.label;
}

}  // namespace
}  // namespace dravolin
