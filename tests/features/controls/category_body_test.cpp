#include "features/controls/rows/category_body_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "features/monitors/specs/vcp_codes.h"
#include "quick_controls_fixture.h"

namespace dravolin {
namespace {

using testing::monitorOf;
using testing::specOf;

constexpr int kSniperScopeCode = 0xF1;

struct Body {
  explicit Body(testing::VcpStack& stack, const Monitor& monitor, HomeTab tab)
      : controller(stack.loop, stack.cache, stack.service, monitor, specOf(monitor), tab) {}

  const VcpRowView& row(int code) const {
    const auto& rows = controller.state().rows;
    const auto found = std::find_if(rows.begin(), rows.end(), [code](const VcpRowView& r) { return r.code == code; });
    if (found == rows.end()) throw std::out_of_range("no row for code " + std::to_string(code));
    return *found;
  }
  const CategoryItem& group(const std::string& prefix) const {
    const auto& items = controller.state().items;
    const auto found = std::find_if(items.begin(), items.end(), [&prefix](const CategoryItem& item) {
      return item.kind == CategoryItemKind::group && item.group.rfind(prefix, 0) == 0;
    });
    if (found == items.end()) throw std::out_of_range("no group " + prefix);
    return *found;
  }

  CategoryBodyController controller;
};

// The picture tab reads: the plain rows, the "User Color" group, the six-axis heading with its
// two groups, the rest, and the reset last.
TEST(CategoryBodyTest, PictureTabGroupsTheGainsAndTheSixAxisControls) {
  testing::VcpStack stack;
  const Body body(stack, monitorOf("m1", "KRE27FWM"), HomeTab::picture);
  const auto& items = body.controller.state().items;
  std::vector<std::string> shape;
  for (const auto& item : items) {
    if (item.kind == CategoryItemKind::row) continue;
    std::string title;
    for (const auto& part : item.title) title += (title.empty() ? "" : " - ") + part;
    shape.push_back(title);
  }
  EXPECT_EQ(shape, (std::vector<std::string>{"User Color", "6-axis Color", "6-axis Color - Hue", "6-axis Color - Saturation"}));
  EXPECT_EQ(body.controller.state().rows.at(items.back().row).code, kVcpResetCode);
  const auto inUserColor = std::count_if(items.begin(), items.end(), [](const CategoryItem& item) {
    return item.kind == CategoryItemKind::row && item.group.rfind("user-color-", 0) == 0;
  });
  EXPECT_EQ(inUserColor, 3);
}

TEST(CategoryBodyTest, UserColorOpensWithItsTemperatureAndSixAxisGroupsWithTheUser) {
  testing::VcpStack stack;
  const Monitor monitor = monitorOf("m1", "KRE27FWM");
  Body body(stack, monitor, HomeTab::picture);
  stack.cache->setSuccess(monitor.id, kColorTemperatureCode, 2, 11);
  EXPECT_FALSE(body.controller.isOpen(body.group("user-color-")));
  body.controller.toggleGroup(body.group("user-color-").group);  // held: taps do nothing
  EXPECT_FALSE(body.controller.isOpen(body.group("user-color-")));
  stack.cache->setSuccess(monitor.id, kColorTemperatureCode, kUserColorTemperature, 11);
  EXPECT_TRUE(body.controller.isOpen(body.group("user-color-")));

  const auto hue = body.group("six-axis-hue-");
  EXPECT_FALSE(body.controller.isOpen(hue));
  body.controller.toggleGroup(hue.group);
  stack.cache->setSuccess(monitor.id, kBrightnessCode, 20, 100);  // other values change
  EXPECT_TRUE(body.controller.isOpen(body.group("six-axis-hue-")));
}

// The rows of a closed group wait for it to open, so the rows in view are read first; a group
// held open by its value is open.
TEST(CategoryBodyTest, AClosedGroupsRowsAreReadOnceItOpens) {
  testing::VcpStack stack;
  const Monitor monitor = monitorOf("m1", "KRE27FWM");
  Body body(stack, monitor, HomeTab::picture);
  const auto reads = [&](std::initializer_list<int> codes) {
    std::vector<std::size_t> counts;
    for (const int code : codes) counts.push_back(stack.service->readCount(code));
    return counts;
  };
  const auto userColor = {0x16, 0x18, 0x1A};
  const auto hue = {0x9B, 0x9D, 0x9F, 0x9E, 0xA0, 0x9C};
  const auto saturation = {0x59, 0x5B, 0x5D, 0x5C, 0x5E, 0x5A};
  stack.loop.renderFrame();
  EXPECT_EQ(stack.service->readCount(kBrightnessCode), 1U);
  EXPECT_EQ(reads(userColor), std::vector<std::size_t>(3, 0));
  EXPECT_EQ(reads(hue), std::vector<std::size_t>(6, 0));

  stack.cache->setSuccess(monitor.id, kColorTemperatureCode, kUserColorTemperature, 11);
  stack.loop.renderFrame();
  EXPECT_EQ(reads(userColor), std::vector<std::size_t>(3, 1)) << "held open by \"User Color\"";

  body.controller.toggleGroup(body.group("six-axis-hue-").group);
  stack.loop.renderFrame();
  EXPECT_EQ(reads(hue), std::vector<std::size_t>(6, 1));
  EXPECT_EQ(reads(saturation), std::vector<std::size_t>(6, 0)) << "its neighbour stays closed";

  // Closed and opened again while the reads are still out: nothing is read twice.
  body.controller.toggleGroup(body.group("six-axis-hue-").group);
  body.controller.toggleGroup(body.group("six-axis-hue-").group);
  stack.loop.renderFrame();
  EXPECT_EQ(reads(hue), std::vector<std::size_t>(6, 1));
}

TEST(CategoryBodyTest, HdrLocksThePictureTabButTheGateAndTheReset) {
  testing::VcpStack stack;
  const Monitor monitor = monitorOf("m1", "KRE27FWM", /*hdr=*/true);
  const Body body(stack, monitor, HomeTab::picture);
  const auto gate = specOf(monitor).traits.hdrGate;
  for (const auto& row : body.controller.state().rows) {
    const bool open = row.code == kVcpResetCode || (gate && row.code == gate->code);
    EXPECT_EQ(row.enable.enabled, open) << row.caption;
    if (!open) {
      EXPECT_EQ(row.enable.reason, std::optional<std::string>(kHdrActiveReason)) << row.caption;
    }
  }
}

TEST(CategoryBodyTest, SniperScopeLocksAimPointLive) {
  testing::VcpStack stack;
  const Monitor monitor = monitorOf("m1", "VX34HNT");
  const Body body(stack, monitor, HomeTab::gaming);
  EXPECT_TRUE(body.row(kAimPointCode).enable.enabled);
  stack.cache->setSuccess(monitor.id, kSniperScopeCode, 1, 255);
  EXPECT_FALSE(body.row(kAimPointCode).enable.enabled);
  stack.cache->setSuccess(monitor.id, kSniperScopeCode, 0, 255);
  EXPECT_TRUE(body.row(kAimPointCode).enable.enabled);
}

}  // namespace
}  // namespace dravolin
