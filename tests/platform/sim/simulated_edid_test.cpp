#include "platform/sim/simulated_edid.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

#include "features/monitors/edid/edid_data.h"

namespace dravolin {
namespace {

TEST(SimulatedEdidTest, BuildsABaseBlockTheParserReadsBack) {
  const auto block = buildSimulatedEdid({.manufacturerId = "ORV",
                                         .displayName = "KRE27FWM",
                                         .productCode = 0x1A2B,
                                         .serialNumber = 10001,
                                         .width = 2560,
                                         .height = 1440,
                                         .maxRefreshRate = 240});
  EXPECT_EQ(std::accumulate(block.begin(), block.end(), 0U) % 256, 0U);
  EXPECT_EQ(block[126], 0);  // no extension blocks
  EXPECT_EQ(block[10] | (block[11] << 8), 0x1A2B);

  const auto edid = EdidData::parse(block);
  ASSERT_TRUE(edid);
  EXPECT_EQ(edid->manufacturerId, "ORV");
  EXPECT_EQ(edid->monitorName(), "KRE27FWM");
  EXPECT_EQ(edid->descriptors[0].tag, EdidDescriptorTag::detailedTiming);
  EXPECT_EQ(edid->descriptors[2].tag, EdidDescriptorTag::monitorRangeLimits);
  EXPECT_EQ(edid->descriptors[3].tag, EdidDescriptorTag::monitorSerialNumber);

  // The detailed timing carries the native mode.
  EXPECT_EQ(block[56] | ((block[58] >> 4) << 8), 2560);
  EXPECT_EQ(block[59] | ((block[61] >> 4) << 8), 1440);
  EXPECT_EQ(block[96], 240);  // range limits: maximum vertical rate
}

TEST(SimulatedEdidTest, NameKeepsThirteenCharactersAndOtherMakersDecode) {
  const auto block = buildSimulatedEdid({.manufacturerId = "DEL", .displayName = "DELL U2720Q 27IN WIDE"});
  const auto edid = EdidData::parse(block);
  ASSERT_TRUE(edid);
  EXPECT_EQ(edid->manufacturerId, "DEL");
  EXPECT_EQ(edid->monitorName(), "DELL U2720Q 2");
}

TEST(SimulatedEdidTest, RejectsAManufacturerIdThatIsNotThreeLetters) {
  EXPECT_THROW(buildSimulatedEdid({.manufacturerId = "orv", .displayName = "X"}), std::invalid_argument);
  EXPECT_THROW(buildSimulatedEdid({.manufacturerId = "ORVX", .displayName = "X"}), std::invalid_argument);
}

}  // namespace
}  // namespace dravolin
