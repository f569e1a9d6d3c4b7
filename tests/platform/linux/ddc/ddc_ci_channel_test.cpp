#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "ddc_emulator/ddc_ci_device_emulator.h"
#include "ddc_emulator/emulated_i2c_bus.h"
#include "ddc_test_support.h"
#include "platform/linux/ddc/ddc_ci_channel.h"
#include "platform/linux/ddc/ddc_ci_frames.h"
#include "platform/sim/default_simulated_fleet.h"
#include "platform/sim/simulated_fleet.h"

namespace dravolin {
namespace {

using std::chrono::milliseconds;
using Direction = EmulatedI2cTransfer::Direction;

constexpr std::uint8_t kBrightness = 0x10;
constexpr std::uint8_t kContrast = 0x12;

// The primary of the default fleet, a KRE27FWM with the usual bus latency (on virtual time),
// behind the emulated DDC/CI device.
class DdcCiChannelTest : public ::testing::Test {
 protected:
  DdcCiChannelTest()
      : fleet_(defaultSimulatedFleetConfig(), time_.deviceTime()),
        device_(std::make_shared<DdcCiDeviceEmulator>(fleet_.members().at(0), time_.deviceTime())),
        bus_(device_),
        channel_(bus_, time_.channelTiming([this] { return bus_.transfers().size(); })) {}

  SimulatedMonitor& monitor() { return fleet_.monitor(0); }

  std::size_t count(Direction direction) const {
    std::size_t n = 0;
    for (const auto& transfer : bus_.transfers()) n += transfer.direction == direction ? 1 : 0;
    return n;
  }

  void startOver(DdcCiEmulatorFaults faults) {
    device_->setFaults(faults);
    bus_.clearTransfers();
    time_.clearPauses();
  }

  testing_ddc::VirtualTime time_;
  SimulatedFleet fleet_;
  std::shared_ptr<DdcCiDeviceEmulator> device_;
  EmulatedI2cBus bus_;
  DdcCiChannel channel_;
};

TEST_F(DdcCiChannelTest, WritesThenReadsBackAValueOnTheDefaultFleetsKre27fwm) {
  ASSERT_EQ(monitor().config().model, "KRE27FWM");

  const auto written = channel_.writeVcp(kBrightness, 42);
  EXPECT_EQ(written, (VcpWriteResult{.ok = true, .error = std::nullopt}));
  EXPECT_EQ(monitor().peek(kBrightness), 42U);
  // The monitor gets its 50 ms after the command, before the call returns.
  EXPECT_EQ(time_.pauses(), (std::vector<testing_ddc::VirtualTime::Pause>{{milliseconds(50), 1}}));

  startOver({});
  const auto read = channel_.readVcp(kBrightness);
  EXPECT_EQ(read, (VcpReadResult{.value = 42, .maximum = monitor().table().at(kBrightness).maximum, .ok = true,
                                 .error = std::nullopt}));
  // Request, 40 ms for the monitor to prepare its reply, one fixed-size read.
  const auto transfers = bus_.transfers();
  ASSERT_EQ(transfers.size(), 2U);
  EXPECT_EQ(transfers[0].direction, Direction::write);
  EXPECT_EQ(transfers[0].address, 0x37);
  EXPECT_EQ(transfers[0].bytes, (std::vector<std::uint8_t>{0x51, 0x82, 0x01, 0x10, 0xAC}));
  EXPECT_EQ(transfers[1].direction, Direction::read);
  EXPECT_EQ(transfers[1].address, 0x37);
  EXPECT_EQ(transfers[1].bytes.size(), 11U);
  EXPECT_EQ(time_.pauses(), (std::vector<testing_ddc::VirtualTime::Pause>{{milliseconds(40), 1}}));
}

TEST_F(DdcCiChannelTest, ReadFaultsThatLastAreRetriedABoundedNumberOfTimes) {
  struct Case {
    const char* name;
    DdcCiEmulatorFaults faults;
    std::string error;
    std::size_t writes;
    std::size_t reads;
    std::vector<milliseconds> pauses;
  };
  const milliseconds reply{40};
  const milliseconds spacing{50};
  const milliseconds busy{100};
  const std::vector<Case> cases{
      {"null message", {.nullReply = true}, "DDC/CI null message: the monitor had no reply ready (after 3 attempts)",
       3, 3, {reply, busy, reply, busy, reply}},
      {"bad checksum", {.badChecksum = true}, "DDC/CI reply had a bad checksum (after 3 attempts)", 3, 3,
       {reply, spacing, reply, spacing, reply}},
      // Cut off, the rest of the fixed-size read is idle bus, which no checksum matches.
      {"truncated", {.truncatedReply = true}, "DDC/CI reply had a bad checksum (after 3 attempts)", 3, 3,
       {reply, spacing, reply, spacing, reply}},
      {"NACK", {.nack = true}, "I2C transfer failed: Remote I/O error (after 3 attempts)", 3, 0, {spacing, spacing}},
      {"bus timeout", {.nack = true, .nackErrorNumber = ETIMEDOUT},
       "I2C transfer failed: Connection timed out (after 3 attempts)", 3, 0, {spacing, spacing}},
      {"no DDC/CI", {.noDdcCi = true}, "I2C transfer failed: No such device or address (after 3 attempts)", 3, 0,
       {spacing, spacing}},
      // Claimed by a kernel driver: asking again changes nothing.
      {"address busy", {.nack = true, .nackErrorNumber = EBUSY}, "I2C transfer failed: Device or resource busy", 1,
       0, {}},
  };
  for (const auto& c : cases) {
    startOver(c.faults);
    const auto result = channel_.readVcp(kBrightness);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_EQ(result.value, 0U) << c.name;
    EXPECT_EQ(result.error, c.error) << c.name;
    EXPECT_EQ(count(Direction::write), c.writes) << c.name;
    EXPECT_EQ(count(Direction::read), c.reads) << c.name;
    EXPECT_EQ(time_.pauseDurations(), c.pauses) << c.name;
  }
}

TEST_F(DdcCiChannelTest, FaultsThatClearAreRiddenOut) {
  struct Case {
    const char* name;
    DdcCiEmulatorFaults faults;  // `lastFor` counts transfers: a failed attempt is a write and a read
    std::vector<milliseconds> pauses;
  };
  const std::vector<Case> cases{
      {"one null message", {.nullReply = true, .lastFor = 2}, {milliseconds(40), milliseconds(100), milliseconds(40)}},
      {"one bad checksum", {.badChecksum = true, .lastFor = 2}, {milliseconds(40), milliseconds(50), milliseconds(40)}},
      {"two NACKs", {.nack = true, .lastFor = 2}, {milliseconds(50), milliseconds(50), milliseconds(40)}},
  };
  std::uint32_t value = 10;
  for (const auto& c : cases) {
    ASSERT_TRUE(monitor().setVcp(kBrightness, ++value));
    startOver(c.faults);
    const auto result = channel_.readVcp(kBrightness);
    EXPECT_TRUE(result.ok) << c.name << ": " << result.error.value_or("");
    EXPECT_EQ(result.value, value) << c.name;
    EXPECT_EQ(time_.pauseDurations(), c.pauses) << c.name;
  }
}

TEST_F(DdcCiChannelTest, AReplyLeftOverFromTheLastRequestIsNotTakenForThisOne) {
  ASSERT_TRUE(channel_.readVcp(kContrast).ok);
  ASSERT_TRUE(monitor().setVcp(kBrightness, 77));
  ASSERT_NE(monitor().peek(kContrast), 77U);

  // One step behind: the first read returns the contrast reply, the retry the brightness one.
  startOver({.staleReply = true});
  const auto result = channel_.readVcp(kBrightness);
  EXPECT_TRUE(result.ok) << result.error.value_or("");
  EXPECT_EQ(result.value, 77U);
  EXPECT_EQ(count(Direction::write), 2U);
}

TEST_F(DdcCiChannelTest, AnUnsupportedCodeFailsAtOnceNamingTheCode) {
  constexpr std::uint8_t kDegauss = 0x01;
  ASSERT_FALSE(monitor().peek(kDegauss).has_value());
  const auto result = channel_.readVcp(kDegauss);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "The monitor does not support VCP code 0x01");
  EXPECT_EQ(bus_.transfers().size(), 2U);
}

TEST_F(DdcCiChannelTest, ASlowMonitorIsGivenUpOnOnceTheBudgetIsSpent) {
  // Slow alone is fine.
  startOver({.extraDelay = milliseconds(700)});
  EXPECT_TRUE(channel_.readVcp(kBrightness).ok);

  // Slow and silent: each exchange takes about 1.5 s, so a third attempt never starts.
  startOver({.nullReply = true, .extraDelay = milliseconds(700)});
  const auto started = time_.elapsed();
  const auto result = channel_.readVcp(kBrightness);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "DDC/CI null message: the monitor had no reply ready (after 2 attempts)");
  EXPECT_EQ(count(Direction::write), 2U);
  EXPECT_LT(time_.elapsed() - started, milliseconds(4000));
}

TEST_F(DdcCiChannelTest, WritesCarry16BitsAndRefuseMore) {
  struct Case {
    std::uint32_t value;
    bool sent;
  };
  for (const auto& c : std::vector<Case>{{0xFFFF, true}, {0x10000, false}, {0xFFFFFFFF, false}}) {
    startOver({});
    const auto result = channel_.writeVcp(kBrightness, c.value);
    EXPECT_EQ(result.ok, c.sent) << c.value;
    EXPECT_EQ(bus_.transfers().size(), c.sent ? 1U : 0U) << c.value;
    if (c.sent) {
      EXPECT_EQ(bus_.transfers()[0].bytes, (std::vector<std::uint8_t>{0x51, 0x84, 0x03, 0x10, 0xFF, 0xFF, 0xA8}));
    } else {
      EXPECT_EQ(result.error,
                "Value " + std::to_string(c.value) + " for VCP code 0x10 does not fit in the 16 bits DDC/CI carries");
    }
  }
}

TEST_F(DdcCiChannelTest, AWriteTheMonitorDoesNotAcknowledgeIsRetried) {
  startOver({.nack = true, .lastFor = 1});
  EXPECT_TRUE(channel_.writeVcp(kBrightness, 33).ok);
  EXPECT_EQ(monitor().peek(kBrightness), 33U);
  EXPECT_EQ(time_.pauses(),
            (std::vector<testing_ddc::VirtualTime::Pause>{{milliseconds(50), 1}, {milliseconds(50), 2}}));

  startOver({.nack = true});
  const auto result = channel_.writeVcp(kBrightness, 34);
  EXPECT_EQ(result.error, "I2C transfer failed: Remote I/O error (after 3 attempts)");
  EXPECT_EQ(monitor().peek(kBrightness), 33U);
  // Pauses between the attempts only: nothing reached the monitor that it would need time for.
  EXPECT_EQ(time_.pauseDurations(), (std::vector<milliseconds>{milliseconds(50), milliseconds(50)}));
}

}  // namespace
}  // namespace dravolin
