#include "platform/sim/simulated_monitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_readers.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "sim_test_support.h"

namespace dravolin {
namespace {

using std::chrono::milliseconds;
using testing_sim::FakeSimTime;
using testing_sim::modelConfig;

struct Reading {
  std::uint32_t current = 0;
  std::uint32_t maximum = 0;
  friend bool operator==(const Reading&, const Reading&) = default;
};

std::string formatted(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::optional<Reading> read(SimulatedMonitor& monitor, std::uint8_t code) {
  Reading reading;
  if (!monitor.getVcp(code, reading.current, reading.maximum)) return std::nullopt;
  return reading;
}

class SimulatedMonitorTest : public ::testing::Test {
 protected:
  std::unique_ptr<SimulatedMonitor> make(SimulatedMonitorConfig config,
                                         SimulatedSignalTiming signal = testing_sim::signal1440p()) {
    return std::make_unique<SimulatedMonitor>(std::move(config), signal, time_.time());
  }

  FakeSimTime time_;
};

// ---- What each model answers ------------------------------------------------------------------

struct CodeFact {
  std::string model;
  std::string manufacturerId;
  std::uint8_t code = 0;
  std::optional<Reading> expected;  // none: the read fails
  friend void PrintTo(const CodeFact& fact, std::ostream* out) {
    *out << fact.model << " 0x" << std::hex << int{fact.code};
  }
};

class ModelFactsTest : public SimulatedMonitorTest, public ::testing::WithParamInterface<CodeFact> {};

TEST_P(ModelFactsTest, ReadAnswersAsTheModelDoes) {
  const auto& fact = GetParam();
  auto monitor = make(modelConfig(fact.model, fact.manufacturerId));
  EXPECT_EQ(read(*monitor, fact.code), fact.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Models, ModelFactsTest,
    ::testing::Values(
        // Brightness and contrast with their table maxima and factory values.
        CodeFact{"KRE27FWM", "ORV", 0x10, Reading{70, 100}}, CodeFact{"KRE27FWM", "ORV", 0x12, Reading{50, 100}},
        // Lists report the largest value; mute is 2 = off, power mode 1 = on.
        CodeFact{"KRE27FWM", "ORV", 0x8D, Reading{2, 2}}, CodeFact{"KRE27FWM", "ORV", 0xD6, Reading{1, 5}},
        // Composites: every sub-field at its first option (PIP Small / Left Top / Full; level 1).
        CodeFact{"KRE27FWM", "ORV", 0xEC, Reading{0x000, 0xFFF}}, CodeFact{"KRE27FWM", "ORV", 0xE3, Reading{0x100, 0x713}},
        // 0xE4 is a 0…4 range on KRE27FWM but on/off on KRE27JDN; KRE27JDN has no 0xE5.
        CodeFact{"KRE27FWM", "ORV", 0xE4, Reading{2, 4}}, CodeFact{"KRE27JDN", "ORV", 0xE4, Reading{0, 1}},
        CodeFact{"KRE27JDN", "ORV", 0xE5, std::nullopt},
        // Low blue light runs to 100 or 10 and starts off; the ultrawide starts at 21:9.
        CodeFact{"VXE27HNB", "ORV", 0x24, Reading{0, 100}}, CodeFact{"VX27HN", "ORV", 0x24, Reading{0, 10}},
        CodeFact{"VX34HNT", "ORV", 0x86, Reading{6, 6}}, CodeFact{"KRE27FWM", "ORV", 0x86, Reading{4, 5}},
        // The second model name of the KRE27FWM table is the same monitor.
        CodeFact{"KRE27JDM", "ORV", 0xFA, Reading{1, 4}},
        // Codes the model lacks fail: DCR on KRE27FWM, PIP on VXE27HNB, pixel clock and OLED
        // usage on models without them.
        CodeFact{"KRE27FWM", "ORV", 0xD2, std::nullopt}, CodeFact{"VXE27HNB", "ORV", 0xA5, std::nullopt},
        CodeFact{"KRE27FWM", "ORV", 0xAD, std::nullopt}, CodeFact{"VX27HN", "ORV", 0x33, std::nullopt},
        // Write-only entries cannot be read.
        CodeFact{"KRE27FWM", "ORV", 0x04, std::nullopt}, CodeFact{"KRE27FWM", "ORV", 0x42, std::nullopt},
        CodeFact{"VX34HNT", "ORV", 0xF6, std::nullopt}, CodeFact{"VXE27HNB", "ORV", 0xE1, std::nullopt},
        // Every DDC/CI monitor reports its MCCS version.
        CodeFact{"VX27HN", "ORV", 0xDF, Reading{0x0202, 0}}, CodeFact{"DELL U2720Q", "DEL", 0xDF, Reading{0x0202, 0}},
        // A monitor of another maker: standard codes only.
        CodeFact{"DELL U2720Q", "DEL", 0x10, Reading{70, 100}}, CodeFact{"DELL U2720Q", "DEL", 0x12, Reading{50, 100}},
        CodeFact{"DELL U2720Q", "DEL", 0x14, Reading{5, 11}}, CodeFact{"DELL U2720Q", "DEL", 0x60, Reading{15, 18}},
        CodeFact{"DELL U2720Q", "DEL", 0xD6, Reading{1, 5}}, CodeFact{"DELL U2720Q", "DEL", 0xDC, std::nullopt},
        CodeFact{"DELL U2720Q", "DEL", 0xF0, std::nullopt},
        // An Orravan name outside the registry is a generic monitor too.
        CodeFact{"KRE27XXX", "ORV", 0xF0, std::nullopt}));

TEST_F(SimulatedMonitorTest, EveryReadableEntryOfEveryModelReadsAValueItsEntryAllows) {
  for (const VcpSpec* spec : kVcpSpecRegistry()) {
    for (const auto& match : spec->matches) {
      auto monitor = make(modelConfig(match.model));
      for (const auto& entry : spec->entries) {
        SCOPED_TRACE(match.model + " " + entry->id);
        const auto reading = read(*monitor, static_cast<std::uint8_t>(entry->code));
        if (entry->writeOnly) {
          EXPECT_FALSE(reading);
          continue;
        }
        ASSERT_TRUE(reading);
        const auto value = static_cast<int>(reading->current);
        if (const auto* range = vcpEntryAs<ContinuousVcpEntry>(*entry)) {
          EXPECT_EQ(static_cast<int>(reading->maximum), range->max);
          EXPECT_GE(value, range->min);
          EXPECT_LE(value, range->max);
        } else if (const auto* list = vcpEntryAs<NonContinuousVcpEntry>(*entry)) {
          EXPECT_NE(list->findOption(value), nullptr) << value;
        } else if (const auto* composite = vcpEntryAs<CompositeVcpEntry>(*entry)) {
          for (const auto& subField : composite->subFields) {
            const int part = subFieldValue(*subField, value);
            if (const auto* options = subFieldAs<CompositeNonContinuousSubField>(*subField)) {
              EXPECT_TRUE(std::any_of(options->options.begin(), options->options.end(),
                                      [&](const VcpOption& option) { return option.value == part; }))
                  << subField->id << " " << part;
            } else if (const auto* subRange = subFieldAs<CompositeContinuousSubField>(*subField)) {
              EXPECT_GE(part, subRange->min);
              EXPECT_LE(part, subRange->max);
            }
          }
        }
      }
      // A code no model has.
      EXPECT_FALSE(read(*monitor, 0x01));
    }
  }
}

// ---- Writes -------------------------------------------------------------------------------------

TEST_F(SimulatedMonitorTest, WritesAreClampedIgnoredOrTakenAsARealMonitorWould) {
  auto monitor = make(modelConfig("KRE27FWM"));

  EXPECT_TRUE(monitor->setVcp(0x10, 150));  // beyond the range: saturates
  EXPECT_EQ(monitor->peek(0x10), 100U);
  EXPECT_TRUE(monitor->setVcp(0x8D, 3));  // not a mute value: ignored, yet the bus took it
  EXPECT_EQ(monitor->peek(0x8D), 2U);
  EXPECT_TRUE(monitor->setVcp(0x72, 140));
  EXPECT_EQ(monitor->peek(0x72), 140U);

  // Composite: PIP Large (2), Right Bottom (4 in bits 4-7), PBP Aspect (1 in bits 8-11).
  EXPECT_TRUE(monitor->setVcp(0xEC, 0x142));
  EXPECT_EQ(monitor->peek(0xEC), 0x142U);
  EXPECT_TRUE(monitor->setVcp(0xEC, 0x132));  // location 3 does not exist
  EXPECT_TRUE(monitor->setVcp(0xEC, 0x1142));  // a bit outside every sub-field
  EXPECT_EQ(monitor->peek(0xEC), 0x142U);

  // Read-only and unsupported codes ignore writes.
  EXPECT_TRUE(monitor->setVcp(0xAE, 6000));
  EXPECT_EQ(monitor->peek(0xAE), 14400U);
  EXPECT_TRUE(monitor->setVcp(0xD2, 1));
  EXPECT_FALSE(monitor->peek(0xD2));
}

// ---- Readings -----------------------------------------------------------------------------------

TEST_F(SimulatedMonitorTest, FrequencyReadingsFollowTheSignalAndDecodeThroughTheModelReaders) {
  auto monitor = make(modelConfig("VX34HNT"), simulatedSignalTiming(3440, 1440, 165));
  const auto v = read(*monitor, 0xAE);
  const auto h = read(*monitor, 0xAC);
  const auto clock = read(*monitor, 0xAD);
  ASSERT_TRUE(v && h && clock);

  const auto asReading = [](const Reading& r) {
    return VcpProcedureReading{static_cast<int>(r.maximum), static_cast<int>(r.current)};
  };
  EXPECT_EQ(readVFrequency({{0xAE, asReading(*v)}}), "165.00 Hz");

  // Lines per second = refresh × total lines, with some blanking lines but not many.
  const std::uint64_t hz = std::uint64_t{h->maximum} * 65536 + h->current;
  EXPECT_EQ(hz % 165, 0U);
  EXPECT_GT(hz / 165, 1440U);
  EXPECT_LT(hz / 165, 1440U * 11 / 10);
  // Pixels per line = pixel clock / line rate: the width plus horizontal blanking.
  const std::uint64_t kHz = (std::uint64_t{clock->maximum} << 16) | clock->current;
  EXPECT_NEAR(static_cast<double>(kHz) * 1000 / static_cast<double>(hz), 3440 + 160, 1);
  // The readers put the halves back together: the high word travels in the maximum field.
  EXPECT_EQ(readHFrequency({{0xAC, asReading(*h)}}), formatted("%.2f kHz", static_cast<double>(hz) / 1000));
  EXPECT_EQ(readPixelClock({{0xAD, asReading(*clock)}}), formatted("%.3f MHz", static_cast<double>(kHz) / 1000));
}

TEST_F(SimulatedMonitorTest, OledUsageCountsOnWithTheClock) {
  auto config = modelConfig("KRE27FWM");
  config.oledUsageMinutes = 1234 * 60 + 5;
  auto monitor = make(config);
  const auto usage = [&] {
    VcpProcedureReadings readings;
    for (const std::uint8_t code : {std::uint8_t{0x33}, std::uint8_t{0x34}}) {
      if (const auto r = read(*monitor, code)) readings[code] = {static_cast<int>(r->maximum), static_cast<int>(r->current)};
    }
    return readOledUsageInfo(readings);
  };
  EXPECT_EQ(usage(), "1234h 5m");
  time_.advance(std::chrono::minutes(2 * 60 + 56));
  EXPECT_EQ(usage(), "1237h 1m");
}

// ---- Resets -------------------------------------------------------------------------------------

struct ResetCase {
  std::string model;
  milliseconds settle{0};
  friend void PrintTo(const ResetCase& reset, std::ostream* out) { *out << reset.model; }
};

class FactoryResetTest : public SimulatedMonitorTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(FactoryResetTest, RestoresDefaultsAfterTheSettleTimeAndAnswersNothingMeanwhile) {
  auto monitor = make(modelConfig(GetParam().model));
  ASSERT_TRUE(monitor->setVcp(0x10, 20));
  ASSERT_TRUE(monitor->setVcp(0xF0, 3));
  ASSERT_TRUE(monitor->setVcp(0x60, 17));  // the input the user is on survives a reset
  ASSERT_TRUE(monitor->setVcp(0x04, 1));

  EXPECT_TRUE(monitor->isBusy());
  EXPECT_FALSE(read(*monitor, 0x10));
  EXPECT_FALSE(monitor->setVcp(0x10, 55));  // not taken while settling
  time_.advance(GetParam().settle - milliseconds(100));
  EXPECT_FALSE(read(*monitor, 0x10));

  time_.advance(milliseconds(100));
  EXPECT_EQ(read(*monitor, 0x10), (Reading{70, 100}));
  EXPECT_EQ(monitor->peek(0xF0), 0U);
  EXPECT_EQ(monitor->peek(0x60), 17U);
}

INSTANTIATE_TEST_SUITE_P(Models, FactoryResetTest,
                         ::testing::Values(ResetCase{"KRE27FWM", milliseconds(5000)},  // no delay of its own: 5 s
                                           ResetCase{"VX27HN", milliseconds(10000)}));

TEST_F(SimulatedMonitorTest, CategoryResetRestoresOnlyItsTabAndOnlyWhereTheModelOffersIt) {
  auto monitor = make(modelConfig("KRE27FWM"));
  ASSERT_TRUE(monitor->setVcp(0xF0, 3));   // gaming
  ASSERT_TRUE(monitor->setVcp(0xF4, 1));   // gaming
  ASSERT_TRUE(monitor->setVcp(0x62, 80));  // system

  ASSERT_TRUE(monitor->setVcp(0x42, 5));  // Reset Gaming
  EXPECT_FALSE(read(*monitor, 0xF0));
  time_.advance(milliseconds(4000));
  EXPECT_EQ(monitor->peek(0xF0), 0U);
  EXPECT_EQ(monitor->peek(0xF4), 0U);
  EXPECT_EQ(monitor->peek(0x62), 80U);

  // VXE27HNB has no PIP/PBP reset: the value is ignored and the monitor stays available.
  auto vxe = make(modelConfig("VXE27HNB"));
  ASSERT_TRUE(vxe->setVcp(0x10, 20));
  ASSERT_TRUE(vxe->setVcp(0x42, 2));
  EXPECT_FALSE(vxe->isBusy());
  ASSERT_TRUE(vxe->setVcp(0x42, 1));  // Reset Picture
  EXPECT_TRUE(vxe->isBusy());
  time_.advance(milliseconds(4000));
  EXPECT_EQ(vxe->peek(0x10), 70U);
}

// ---- Image modes and HDR ------------------------------------------------------------------------

TEST_F(SimulatedMonitorTest, ImageModeBringsItsOwnPictureValuesAndKeepsEachModesChanges) {
  auto monitor = make(modelConfig("KRE27FWM"));
  ASSERT_TRUE(monitor->setVcp(0x10, 33));  // Standard, adjusted
  ASSERT_TRUE(monitor->setVcp(0x62, 80));  // volume belongs to no image mode

  ASSERT_TRUE(monitor->setVcp(0xDC, 1));  // FPS Game
  EXPECT_FALSE(read(*monitor, 0x10));     // switching takes the model's image-mode delay
  time_.advance(milliseconds(600));
  EXPECT_EQ(monitor->peek(0xDC), 1U);
  EXPECT_EQ(monitor->peek(0x10), 80U);
  EXPECT_EQ(monitor->peek(0xF5), 5U);  // dark boost half way on a 0…10 range
  EXPECT_EQ(monitor->peek(0x62), 80U);

  ASSERT_TRUE(monitor->setVcp(0xDC, 0));
  time_.advance(milliseconds(600));
  EXPECT_EQ(monitor->peek(0x10), 33U);  // Standard as the user left it
  EXPECT_EQ(monitor->peek(0xF5), 0U);
}

TEST_F(SimulatedMonitorTest, SrgbModeOnVx27hnTakesThreeSecondsAndSetsTheSrgbColourSpace) {
  auto monitor = make(modelConfig("VX27HN"));
  ASSERT_TRUE(monitor->setVcp(0xDC, 2));
  time_.advance(milliseconds(2900));
  EXPECT_TRUE(monitor->isBusy());
  time_.advance(milliseconds(100));
  EXPECT_EQ(read(*monitor, 0x2C), (Reading{2, 5}));
}

TEST_F(SimulatedMonitorTest, PictureCodesAnImageModeCanLockAreCodesItOwns) {
  for (const VcpSpec* spec : kVcpSpecRegistry()) {
    auto monitor = make(modelConfig(spec->matches.front().model));
    const auto& pictureCodes = vcpCodesForTab(HomeTab::picture);
    for (const auto& row : spec->traits.lockTable) {
      if (row.code != 0xDC) continue;
      for (const int target : row.targets) {
        if (!pictureCodes.contains(target) || spec->findEntry(target) == nullptr) continue;
        if (spec->traits.hdrGate && spec->traits.hdrGate->code == target) continue;
        EXPECT_TRUE(monitor->imageModeOwnedCodes().contains(static_cast<std::uint8_t>(target)))
            << spec->matches.front().model << " 0x" << std::hex << target;
      }
    }
  }
}

TEST_F(SimulatedMonitorTest, HdrGateDecidesBetweenHdrAndSdrImageModes) {
  auto config = modelConfig("KRE27FWM");  // HDR gate: colour space 0x2C must read Native (0)
  config.hdr = true;
  auto monitor = make(config);
  EXPECT_TRUE(monitor->isHdrActive());
  EXPECT_EQ(monitor->peek(0xDC), 38U);
  EXPECT_EQ(monitor->peek(0x10), 100U);
  ASSERT_TRUE(monitor->setVcp(0xDC, 1));  // an SDR mode is not offered to an HDR signal
  EXPECT_EQ(monitor->peek(0xDC), 38U);
  ASSERT_TRUE(monitor->setVcp(0xDC, 33));
  time_.advance(milliseconds(600));
  EXPECT_EQ(monitor->peek(0xDC), 33U);

  ASSERT_TRUE(monitor->setVcp(0x2C, 2));  // sRGB colour space closes the gate
  EXPECT_FALSE(monitor->isHdrActive());
  EXPECT_EQ(monitor->peek(0xDC), 0U);
  EXPECT_EQ(monitor->peek(0x10), 70U);
  ASSERT_TRUE(monitor->setVcp(0xDC, 38));  // and an HDR mode is not offered to SDR
  EXPECT_EQ(monitor->peek(0xDC), 0U);

  ASSERT_TRUE(monitor->setVcp(0x2C, 0));
  EXPECT_EQ(monitor->peek(0xDC), 33U);  // the HDR mode chosen before
}

TEST_F(SimulatedMonitorTest, HdrGateWithASettleDelayKeepsTheMonitorBusyOnlyWhileHdrIsOn) {
  auto config = modelConfig("VX27HN");  // gate 0x2E, 3 s
  config.hdr = true;
  auto monitor = make(config);
  ASSERT_TRUE(monitor->setVcp(0x2E, 1));
  EXPECT_FALSE(read(*monitor, 0xDC));
  time_.advance(milliseconds(3000));
  EXPECT_EQ(read(*monitor, 0xDC), (Reading{0, 38}));

  auto sdr = make(modelConfig("VX27HN"));
  ASSERT_TRUE(sdr->setVcp(0x2E, 1));
  EXPECT_FALSE(sdr->isBusy());
}

// ---- Other couplings ----------------------------------------------------------------------------

TEST_F(SimulatedMonitorTest, VolumeChangeUnmutes) {
  auto monitor = make(modelConfig("VX34HNT"));
  ASSERT_TRUE(monitor->setVcp(0x8D, 1));
  ASSERT_TRUE(monitor->setVcp(0x62, 40));
  EXPECT_EQ(monitor->peek(0x8D), 2U);
  EXPECT_EQ(monitor->peek(0x62), 40U);
}

TEST_F(SimulatedMonitorTest, DisplaySwitchSwapsSourcesOnlyWhilePipOrPbpIsOn) {
  auto monitor = make(modelConfig("KRE27FWM"));
  ASSERT_EQ(monitor->peek(0x60), 15U);
  ASSERT_EQ(monitor->peek(0xEA), 17U);
  ASSERT_TRUE(monitor->setVcp(0xF6, 0));
  EXPECT_EQ(monitor->peek(0x60), 15U);

  ASSERT_TRUE(monitor->setVcp(0xA5, 2));
  ASSERT_TRUE(monitor->setVcp(0xF6, 0));
  EXPECT_EQ(monitor->peek(0x60), 17U);
  EXPECT_EQ(monitor->peek(0xEA), 15U);
}

}  // namespace
}  // namespace dravolin
