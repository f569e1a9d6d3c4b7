#include "platform/windows/window_class_name.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

namespace dravolin {
namespace {

std::int64_t microsecondsNow() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

TEST(WindowClassName, IsThePrefixAndTheTimeInMicrosecondsDistinctEvenWithinOneMicrosecond) {
  const auto before = microsecondsNow();
  const auto name = timeStampedClassName("KelvaneTray_");
  ASSERT_THAT(name, ::testing::StartsWith("KelvaneTray_"));
  const auto digits = name.substr(12);
  ASSERT_FALSE(digits.empty());
  EXPECT_TRUE(std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) << name;
  EXPECT_GE(std::stoll(digits), before);

  // Two threads asking as fast as they can get the same microsecond many times over.
  std::vector<std::string> first;
  std::vector<std::string> second;
  const auto ask = [](std::vector<std::string>& names) {
    for (int i = 0; i < 2000; ++i) names.push_back(timeStampedClassName("KelvaneIdentifyOverlay_"));
  };
  std::thread other(ask, std::ref(second));
  ask(first);
  other.join();
  std::set<std::string> distinct(first.begin(), first.end());
  distinct.insert(second.begin(), second.end());
  EXPECT_EQ(distinct.size(), first.size() + second.size());
}

}  // namespace
}  // namespace dravolin
