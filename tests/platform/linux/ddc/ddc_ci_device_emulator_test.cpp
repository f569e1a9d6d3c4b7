#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "ddc_emulator/ddc_ci_device_emulator.h"
#include "ddc_test_support.h"
#include "features/monitors/edid/edid_data.h"
#include "platform/linux/ddc/ddc_ci_frames.h"
#include "platform/sim/default_simulated_fleet.h"
#include "platform/sim/simulated_fleet.h"
#include "platform/sim/simulated_signal_timing.h"

namespace dravolin {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kBrightness = 0x10;
const Bytes kNullMessage{0x6E, 0x80, 0xBE};

template <std::size_t N>
Bytes bytesOf(const std::array<std::uint8_t, N>& frame) {
  return {frame.begin(), frame.end()};
}

// The default fleet on virtual time; device 0 is the KRE27FWM, 5 the Samsung without DDC/CI.
class DdcCiDeviceEmulatorTest : public ::testing::Test {
 protected:
  DdcCiDeviceEmulatorTest() : fleet_(defaultSimulatedFleetConfig(), time_.deviceTime()) {}

  DdcCiDeviceEmulator& device(std::size_t member = 0) {
    if (!devices_.contains(member)) {
      devices_.emplace(member, std::make_unique<DdcCiDeviceEmulator>(fleet_.members().at(member), time_.deviceTime()));
    }
    return *devices_.at(member);
  }

  // The first bytes of an 11-byte read at the DDC/CI address.
  Bytes readReply(DdcCiDeviceEmulator& emulator, std::size_t keep) {
    std::array<std::uint8_t, kGetVcpReplySize> reply{};
    EXPECT_TRUE(emulator.read(kDdcCiSlaveAddress, reply).ok());
    return {reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(keep)};
  }

  testing_ddc::VirtualTime time_;
  SimulatedFleet fleet_;
  std::map<std::size_t, std::unique_ptr<DdcCiDeviceEmulator>> devices_;
};

TEST_F(DdcCiDeviceEmulatorTest, MalformedHostFramesAreAcknowledgedAndIgnored) {
  auto& emulator = device();
  const auto before = emulator.monitor().peek(kBrightness);
  ASSERT_NE(before, 0x33U);
  const auto good = bytesOf(encodeSetVcpRequest(kBrightness, 0x33));
  auto badChecksum = good;
  badChecksum.back() ^= 0x01;
  auto fromTheDisplay = good;  // checksum fixed up, so only the source is wrong
  fromTheDisplay[0] = 0x6E;
  fromTheDisplay.back() ^= 0x51 ^ 0x6E;
  auto longerThanItsHeader = good;
  longerThanItsHeader.insert(longerThanItsHeader.end() - 1, 0x00);

  struct Case {
    const char* name;
    Bytes frame;
  };
  const std::vector<Case> cases{
      {"bad checksum", badChecksum},
      {"display's address as source", fromTheDisplay},
      {"longer than its header says", longerThanItsHeader},
      {"unknown opcode", {0x51, 0x82, 0x07, 0x10, static_cast<std::uint8_t>(0x6E ^ 0x51 ^ 0x82 ^ 0x07 ^ 0x10)}},
      {"empty", {}},
  };
  std::uint64_t ignored = 0;
  for (const auto& c : cases) {
    EXPECT_TRUE(emulator.write(kDdcCiSlaveAddress, c.frame).ok()) << c.name;
    EXPECT_EQ(emulator.ignoredWriteCount(), ++ignored) << c.name;
  }
  EXPECT_EQ(emulator.requestCount(), 0U);
  EXPECT_EQ(emulator.monitor().peek(kBrightness), before);
  EXPECT_EQ(readReply(emulator, 3), kNullMessage);

  ASSERT_TRUE(emulator.write(kDdcCiSlaveAddress, good).ok());
  EXPECT_EQ(emulator.requestCount(), 1U);
  EXPECT_EQ(emulator.monitor().peek(kBrightness), 0x33U);
}

TEST_F(DdcCiDeviceEmulatorTest, AReplyGoesOutOnceThenTheNullMessage) {
  auto& emulator = device();
  EXPECT_EQ(readReply(emulator, 3), kNullMessage);  // nothing asked yet
  ASSERT_TRUE(emulator.monitor().setVcp(kBrightness, 63));
  ASSERT_TRUE(emulator.write(kDdcCiSlaveAddress, encodeGetVcpRequest(kBrightness)).ok());
  const auto maximum = emulator.monitor().table().at(kBrightness).maximum;
  EXPECT_EQ(readReply(emulator, 10), (Bytes{0x6E, 0x88, 0x02, 0x00, 0x10, 0x00, static_cast<std::uint8_t>(maximum >> 8),
                                            static_cast<std::uint8_t>(maximum & 0xFF), 0x00, 63}));
  EXPECT_EQ(readReply(emulator, 3), kNullMessage);
}

TEST_F(DdcCiDeviceEmulatorTest, ABusyMonitorAnswersTheNullMessageAndAnUnknownCodeIsUnsupported) {
  auto& emulator = device();
  constexpr std::uint8_t kFactoryReset = 0x04;
  ASSERT_TRUE(emulator.write(kDdcCiSlaveAddress, encodeSetVcpRequest(kFactoryReset, 1)).ok());
  ASSERT_TRUE(emulator.monitor().isBusy());
  ASSERT_TRUE(emulator.write(kDdcCiSlaveAddress, encodeGetVcpRequest(kBrightness)).ok());
  EXPECT_EQ(readReply(emulator, 3), kNullMessage);

  time_.advance(std::chrono::seconds(30));
  ASSERT_FALSE(emulator.monitor().isBusy());
  ASSERT_TRUE(emulator.write(kDdcCiSlaveAddress, encodeGetVcpRequest(0x01)).ok());
  const auto reply = readReply(emulator, kGetVcpReplySize);
  EXPECT_EQ(std::get<DdcCiReplyError>(decodeGetVcpReply(reply, 0x01)), DdcCiReplyError::unsupportedCode);
}

TEST_F(DdcCiDeviceEmulatorTest, TheEdidAnswersAtItsOwnAddressEvenWithoutDdcCi) {
  auto& samsung = device(5);
  ASSERT_FALSE(samsung.monitor().config().ddcCi);
  EXPECT_EQ(samsung.write(kDdcCiSlaveAddress, encodeGetVcpRequest(kBrightness)).errorNumber, ENXIO);

  const std::array<std::uint8_t, 1> start{0x00};
  ASSERT_TRUE(samsung.write(kEdidSlaveAddress, start).ok());
  std::array<std::uint8_t, 128> edid{};
  ASSERT_TRUE(samsung.read(kEdidSlaveAddress, edid).ok());
  EXPECT_EQ(Bytes(edid.begin(), edid.end()), fleet_.members().at(5).edid);
  const auto parsed = EdidData::parse(edid);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->manufacturerId, "SAM");

  // Reading from an offset, and on past the end of the block.
  const std::array<std::uint8_t, 1> last{0x7F};
  ASSERT_TRUE(samsung.write(kEdidSlaveAddress, last).ok());
  std::array<std::uint8_t, 2> wrapped{};
  ASSERT_TRUE(samsung.read(kEdidSlaveAddress, wrapped).ok());
  EXPECT_EQ(wrapped, (std::array<std::uint8_t, 2>{edid[0x7F], edid[0]}));

  // The DDC/CI fault leaves the EDID alone too.
  auto& kre = device(0);
  kre.setFaults({.noDdcCi = true});
  EXPECT_EQ(kre.read(kDdcCiSlaveAddress, wrapped).errorNumber, ENXIO);
  EXPECT_TRUE(kre.write(kEdidSlaveAddress, start).ok());
  EXPECT_TRUE(kre.read(kEdidSlaveAddress, edid).ok());
}

TEST_F(DdcCiDeviceEmulatorTest, AddressesWithNothingBehindThemAreNotAcknowledged) {
  auto withoutEdidConfig = fleet_.members().at(0).monitor->config();
  withoutEdidConfig.edid = false;
  DdcCiDeviceEmulator withoutEdid(
      std::make_shared<SimulatedMonitor>(withoutEdidConfig, simulatedSignalTiming(1920, 1080, 60), time_.deviceTime()),
      {}, time_.deviceTime());
  std::array<std::uint8_t, 8> bytes{};
  EXPECT_EQ(withoutEdid.read(kEdidSlaveAddress, bytes).errorNumber, ENXIO);
  EXPECT_TRUE(withoutEdid.write(kDdcCiSlaveAddress, encodeGetVcpRequest(kBrightness)).ok());

  EXPECT_EQ(device().read(0x30, bytes).errorNumber, ENXIO);  // no E-DDC segment pointer

  device().monitor().setVanished(true);
  EXPECT_EQ(device().write(kDdcCiSlaveAddress, encodeGetVcpRequest(kBrightness)).errorNumber, ENXIO);
  EXPECT_EQ(device().read(kEdidSlaveAddress, bytes).errorNumber, ENXIO);
}

TEST_F(DdcCiDeviceEmulatorTest, FaultsChangeWhileATransferHoldsTheBus) {
  auto& emulator = device();
  auto faults = emulator.monitor().faults();
  faults.hang = true;
  emulator.monitor().setFaults(faults);

  std::thread host([&] { static_cast<void>(emulator.write(kDdcCiSlaveAddress, encodeGetVcpRequest(kBrightness))); });
  while (emulator.monitor().blockedCallCount() == 0) std::this_thread::yield();
  // The host is stuck inside the monitor; the faults are not behind the bus.
  emulator.setFaults({.nullReply = true});
  EXPECT_TRUE(emulator.faults().nullReply);
  emulator.monitor().releaseHungCalls();
  host.join();
  EXPECT_EQ(readReply(emulator, 3), kNullMessage);
}

}  // namespace
}  // namespace dravolin
