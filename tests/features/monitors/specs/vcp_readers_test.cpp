#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "features/monitors/specs/vcp_readers.h"

namespace dravolin {
namespace {

struct ReaderCase {
  const char* name;
  VcpProcedureReader reader;
  VcpProcedureReadings readings;
  std::string expected;
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class VcpReaders : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(VcpReaders, FormatsTheReadings) {
  EXPECT_EQ(GetParam().reader(GetParam().readings), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VcpReaders,
    ::testing::Values(
        ReaderCase{"VFrequency", readVFrequency, {{0xAE, {.maximum = 0, .value = 14400}}}, "144.00 Hz"},
        ReaderCase{"VFrequencyFraction", readVFrequency, {{0xAE, {.maximum = 0xFFFF, .value = 5994}}}, "59.94 Hz"},
        ReaderCase{"VFrequencyAbsent", readVFrequency, {}, "0.00 Hz"},
        ReaderCase{"VFrequencyIgnoresOtherCodes", readVFrequency, {{0xAC, {.maximum = 1, .value = 1}}}, "0.00 Hz"},
        ReaderCase{"HFrequencyUsesBothWords", readHFrequency, {{0xAC, {.maximum = 2, .value = 8000}}}, "139.07 kHz"},
        ReaderCase{"HFrequencyAbsent", readHFrequency, {}, "0.00 kHz"},
        // A full high word must not overflow: 65535 × 65536 Hz.
        ReaderCase{"HFrequencyLargeHighWord", readHFrequency, {{0xAC, {.maximum = 0xFFFF, .value = 0}}},
                   "4294901.76 kHz"},
        ReaderCase{"PixelClock", readPixelClock, {{0xAD, {.maximum = 0x0009, .value = 0x1D4C}}}, "597.324 MHz"},
        ReaderCase{"PixelClockAbsent", readPixelClock, {}, "0.000 MHz"},
        ReaderCase{"PixelClockLowWordOnly", readPixelClock, {{0xAD, {.maximum = 0, .value = 148500}}}, "148.500 MHz"},
        ReaderCase{"OledUsage", readOledUsageInfo,
                   {{0x33, {.maximum = 0, .value = 1234}}, {0x34, {.maximum = 0, .value = 5}}}, "1234h 5m"},
        ReaderCase{"OledUsageMinutesMissing", readOledUsageInfo, {{0x33, {.maximum = 0, .value = 1234}}},
                   "1234h 0m"},
        ReaderCase{"OledUsageNothingRead", readOledUsageInfo, {}, "0h 0m"}),
    [](const ::testing::TestParamInfo<ReaderCase>& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
}  // namespace dravolin
