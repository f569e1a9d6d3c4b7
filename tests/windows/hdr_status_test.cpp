#include "platform/windows/hdr_status.h"

#include "windows_test_support.h"

namespace dravolin {
namespace {

using testing_windows::FakeWin32;

class HdrStatusTest : public testing_windows::FakeWin32Test {
 protected:
  HdrStatusMap query() { return queryHdrStatusForActiveMonitors(*win32_, allocator_); }

  WinAllocator allocator_{*win32_};
};

TEST_F(HdrStatusTest, EachActivePathGivesItsEnabledBitUnlessOneOfItsRequestsFails) {
  win32_->paths = {
      {.adapter = {1, 0}, .target = 10, .devicePath = "on", .colorValue = 0x2},
      {.adapter = {1, 0}, .target = 11, .devicePath = "supported only", .colorValue = 0x1},
      {.adapter = {1, 0}, .target = 12, .devicePath = "no colour info", .colorValue = std::nullopt},
      {.adapter = {1, 0}, .target = 13, .devicePath = std::nullopt, .colorValue = 0x2},  // no target name
      {.adapter = {1, 0}, .target = 14, .devicePath = "", .colorValue = 0x2},            // empty target name
      {.adapter = {2, -1}, .target = 10, .devicePath = "other adapter", .colorValue = 0x3},
  };
  EXPECT_EQ(query(), (HdrStatusMap{{"on", {true}}, {"supported only", {false}}, {"other adapter", {true}}}));
}

TEST_F(HdrStatusTest, ALaterPathOfTheSameMonitorReplacesTheEarlierOne) {
  win32_->paths = {{.adapter = {1, 0}, .target = 1, .devicePath = "same", .colorValue = 0x2},
                   {.adapter = {1, 0}, .target = 2, .devicePath = "same", .colorValue = 0x0}};
  EXPECT_EQ(query(), (HdrStatusMap{{"same", {false}}}));
}

TEST_F(HdrStatusTest, AFailedQueryOrNoActivePathGivesNothing) {
  EXPECT_TRUE(query().empty());  // no path
  win32_->paths = {{.adapter = {1, 0}, .target = 1, .devicePath = "on", .colorValue = 0x2}};
  win32_->bufferSizesStatus = 87;
  EXPECT_TRUE(query().empty());
  win32_->bufferSizesStatus = 0;
  win32_->queryStatus = 31;
  EXPECT_TRUE(query().empty());
}

TEST_F(HdrStatusTest, KeysAreComparedLowerCased) {
  EXPECT_EQ(lowerCaseDevicePath(R"(\\?\DISPLAY#ORV2701#5&1C4D&0&UID4352#{E6F07B5F})"),
            R"(\\?\display#orv2701#5&1c4d&0&uid4352#{e6f07b5f})");
  EXPECT_EQ(withLowerCaseKeys({{"ABC", {true}}, {"Def", {false}}}), (HdrStatusMap{{"abc", {true}}, {"def", {false}}}));
}

}  // namespace
}  // namespace dravolin
