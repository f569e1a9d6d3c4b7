#include "platform/sim/simulated_fleet_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/sim/default_simulated_fleet.h"
#include "platform/sim/simulated_fleet.h"

namespace dravolin {
namespace {

using ::testing::HasSubstr;

const std::string kFleetsDir = DRAVOLIN_SIM_FLEETS_DIR;

TEST(SimulatedFleetFileTest, ExampleFileIsTheBuiltInDefaultFleet) {
  const auto loaded = loadSimulatedFleetFile(kFleetsDir + "/default.json");
  ASSERT_TRUE(loaded.ok()) << loaded.error().message;
  EXPECT_EQ(loaded.value(), defaultSimulatedFleetConfig());
}

TEST(SimulatedFleetFileTest, FaultyExampleFileLoadsWithItsFaults) {
  const auto loaded = loadSimulatedFleetFile(kFleetsDir + "/flaky_lab.json");
  ASSERT_TRUE(loaded.ok()) << loaded.error().message;
  const auto& displays = loaded.value().displays;
  ASSERT_EQ(displays.size(), 3U);
  EXPECT_EQ(displays[0].monitors[0].latency.read, std::chrono::milliseconds(120));
  EXPECT_EQ(displays[0].monitors[0].faults.failEveryNthRead, 2U);
  EXPECT_EQ(displays[1].monitors[0].faults.seed, 7U);
  EXPECT_FALSE(displays[2].monitors[0].edid);
}

// A display around `monitors` at `x`.
std::string display(const std::string& monitors, int x = 0, const std::string& extra = "") {
  return R"({"position": {"x": )" + std::to_string(x) +
         R"(, "y": 0}, "size": {"width": 1920, "height": 1080}, "refreshRate": 60)" + extra +
         R"(, "monitors": [)" + monitors + "]}";
}
std::string fleet(const std::string& displays) { return R"({"displays": [)" + displays + "]}"; }
const std::string kKre = R"({"model": "KRE27FWM", "manufacturerId": "ORV"})";

struct BadFleet {
  std::string name;
  std::string json;
  std::string message;
  friend void PrintTo(const BadFleet& fleet, std::ostream* out) { *out << fleet.name; }
};

class BadFleetFileTest : public ::testing::TestWithParam<BadFleet> {};

TEST_P(BadFleetFileTest, NamesTheFieldAndTheMonitorAtFault) {
  const auto parsed = parseSimulatedFleet(GetParam().json);
  ASSERT_FALSE(parsed.ok());
  EXPECT_THAT(parsed.error().message, HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFleetFileTest,
    ::testing::Values(
        BadFleet{"NotJson", "{\"displays\": [", "fleet file is not valid JSON"},
        // A number beyond any double: the parser throws something other than a syntax error.
        BadFleet{"NumberTooLarge", "{\"displays\": 2E3333333}", "fleet file is not valid JSON"},
        BadFleet{"NoDisplays", "{}", "fleet: missing field \"displays\""},
        BadFleet{"EmptyFleet", fleet(""), "displays: a fleet needs at least one display"},
        BadFleet{"MissingSize", fleet(R"({"position": {"x": 0, "y": 0}, "refreshRate": 60, "monitors": []})"),
                 "displays[0]: missing field \"size\""},
        BadFleet{"WidthAsText",
                 fleet(R"({"position": {"x": 0, "y": 0}, "size": {"width": "wide", "height": 1}, "refreshRate": 60,
                           "monitors": []})"),
                 "displays[0].size.width: expected an integer, got string"},
        BadFleet{"ZeroRefresh",
                 fleet(R"({"position": {"x": 0, "y": 0}, "size": {"width": 1, "height": 1}, "refreshRate": 0,
                           "monitors": [)" + kKre + "]}"),
                 "displays[0].refreshRate: must be 1 to 1000, got 0"},
        BadFleet{"NoMonitors", fleet(display("")), "displays[0].monitors: a display needs at least one monitor"},
        BadFleet{"MissingModel", fleet(display(R"({"manufacturerId": "ORV"})")),
                 "displays[0].monitors[0]: missing field \"model\""},
        BadFleet{"LowerCaseMaker", fleet(display(kKre + "," + R"({"model": "VX27HN", "manufacturerId": "orv"})")),
                 "displays[0].monitors[1] (VX27HN): manufacturerId must be three letters A-Z, got \"orv\""},
        BadFleet{"LongModel", fleet(display(R"({"model": "KRE27FWM-SPECIAL", "manufacturerId": "ORV"})")),
                 "model must be 1 to 13 characters (the EDID display name), got \"KRE27FWM-SPECIAL\""},
        BadFleet{"MisspeltFault",
                 fleet(display(R"({"model": "KRE27FWM", "manufacturerId": "ORV", "faults": {"flaky": 2}})")),
                 "displays[0].monitors[0] (KRE27FWM).faults: unknown field \"flaky\""},
        BadFleet{"UnknownMonitorField",
                 fleet(display(R"({"model": "KRE27FWM", "manufacturerId": "ORV", "hdrr": true})")),
                 "displays[0].monitors[0] (KRE27FWM): unknown field \"hdrr\""},
        BadFleet{"NegativeLatency",
                 fleet(display(R"({"model": "KRE27FWM", "manufacturerId": "ORV", "latency": {"readMs": -1}})")),
                 "displays[0].monitors[0] (KRE27FWM).latency.readMs: must be 0 to 60000, got -1"},
        BadFleet{"ProbabilityAboveOne",
                 fleet(display(
                     R"({"model": "KRE27FWM", "manufacturerId": "ORV", "faults": {"readFailureProbability": 1.5}})")),
                 "displays[0].monitors[0] (KRE27FWM): faults.readFailureProbability must be 0 to 1"},
        BadFleet{"TwoPrimaries",
                 fleet(display(kKre, 0, R"(, "primary": true)") + "," + display(kKre, 1920, R"(, "primary": true)")),
                 "displays[1].primary: only one display can be primary, and displays[0] is"},
        BadFleet{"Overlap", fleet(display(kKre, 0) + "," + display(kKre, 1000)), "displays[1]: overlaps displays[0]"}),
    [](const ::testing::TestParamInfo<BadFleet>& param) { return param.param.name; });

TEST(SimulatedFleetFileTest, ClonedDisplaysOnOneRectangleAreValid) {
  const auto parsed = parseSimulatedFleet(fleet(display(kKre) + "," + display(kKre)));
  EXPECT_TRUE(parsed.ok()) << parsed.error().message;
}

TEST(SimulatedFleetFileTest, MissingFileAndInvalidConfigAreReported) {
  const auto missing = loadSimulatedFleetFile(kFleetsDir + "/no_such_fleet.json");
  ASSERT_FALSE(missing.ok());
  EXPECT_THAT(missing.error().message, HasSubstr("cannot read fleet file"));

  auto config = defaultSimulatedFleetConfig();
  config.displays[1].monitors[0].manufacturerId = "O1V";
  EXPECT_THROW(SimulatedFleet{config}, std::invalid_argument);
}

}  // namespace
}  // namespace dravolin
