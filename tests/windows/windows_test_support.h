#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fake_win32.h"
#include "platform/sim/simulated_edid.h"
#include "platform/windows/physical_monitor_transport.h"

namespace dravolin::testing_windows {

// A record of a 2 x 2 monitor centred on `coord`, which the physical-monitor transport finds
// by that point and index.
inline Monitor monitorCentredOn(MonitorCoord coord) {
  Monitor monitor;
  monitor.position = {coord.x - 1.0, coord.y - 1.0};
  monitor.size = {2, 2};
  monitor.physicalIndex = coord.index;
  return monitor;
}

// A 128-byte EDID base block naming the maker and the model.
inline std::vector<std::uint8_t> edidOf(const std::string& manufacturerId, const std::string& name) {
  const auto block = buildSimulatedEdid(SimulatedEdidSource{.manufacturerId = manufacturerId, .displayName = name});
  return {block.begin(), block.end()};
}

// Monitor interface paths and the registry keys their EDIDs live under, as Windows shapes them.
inline const std::string kPathA = R"(\\?\DISPLAY#ORV2701#5&1c4d2a7f&0&UID4352#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7})";
inline const std::string kKeyA = R"(SYSTEM\CurrentControlSet\Enum\DISPLAY\ORV2701\5&1c4d2a7f&0&UID4352\Device Parameters)";
inline const std::string kPathB = R"(\\?\DISPLAY#ORV3401#5&1c4d2a7f&0&UID4353#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7})";
inline const std::string kKeyB = R"(SYSTEM\CurrentControlSet\Enum\DISPLAY\ORV3401\5&1c4d2a7f&0&UID4353\Device Parameters)";
inline const std::string kPathC = R"(\\?\DISPLAY#DEL41A8#5&1c4d2a7f&0&UID4354#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7})";
inline const std::string kKeyC = R"(SYSTEM\CurrentControlSet\Enum\DISPLAY\DEL41A8\5&1c4d2a7f&0&UID4354\Device Parameters)";

// Checks, after each case, that everything the code under test acquired was released and that
// it called Windows the way Windows expects. Physical monitors are checked once any worker
// still running has had time to finish.
class FakeWin32Test : public ::testing::Test {
 protected:
  void TearDown() override {
    win32_->releaseHangs();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (win32_->openPhysicalMonitors() > 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(win32_->openPhysicalMonitors(), 0U) << "a physical monitor was left open";
    EXPECT_EQ(win32_->liveAllocations(), 0U) << "a native buffer was not freed";
    EXPECT_EQ(win32_->openKeys(), 0U) << "a registry key was left open";
    EXPECT_THAT(win32_->misuse(), ::testing::IsEmpty());
  }

  std::shared_ptr<FakeWin32> win32_ = std::make_shared<FakeWin32>();
};

}  // namespace dravolin::testing_windows
