#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "features/controls/pip_pbp/pip_pbp_geometry.h"
#include "features/controls/pip_pbp/pip_pbp_values.h"

namespace dravolin {
namespace {

constexpr const char* kDash = "\u2014";

TEST(PipPbpDiagramTest, ModeAndLabelsDecodeTheirValues) {
  struct Case {
    std::optional<int> value;
    PipPbpMode mode;
    std::string input;
    std::string audio;
    std::string kvm;
  };
  const Case cases[] = {
      {std::nullopt, PipPbpMode::off, kDash, kDash, ""},
      {0, PipPbpMode::off, kDash, kDash, ""},
      {1, PipPbpMode::pip, kDash, "HDMI-1", "USB-B"},
      {2, PipPbpMode::pbp, kDash, "HDMI-2", "USB-C"},
      {3, PipPbpMode::off, kDash, "DP-1", ""},
      {4, PipPbpMode::off, kDash, "DP-2", ""},
      {5, PipPbpMode::off, kDash, "Type-C", ""},
      {6, PipPbpMode::off, kDash, kDash, ""},
      {15, PipPbpMode::off, "DP-1", kDash, ""},
      {16, PipPbpMode::off, "DP-2", kDash, ""},
      {17, PipPbpMode::off, "HDMI-1", kDash, ""},
      {18, PipPbpMode::off, "HDMI-2", kDash, ""},
      {19, PipPbpMode::off, kDash, kDash, ""},
      {21, PipPbpMode::off, "Type-C", kDash, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? std::to_string(*c.value) : "none");
    EXPECT_EQ(pipPbpModeOf(c.value), c.mode);
    EXPECT_EQ(inputSourceLabel(c.value), c.input);
    EXPECT_EQ(audioSourceLabel(c.value), c.audio);
    EXPECT_EQ(kvmPortLabel(kvmPortOf(c.value)), c.kvm);
  }
}

TEST(PipPbpDiagramTest, LayoutBitsGiveTheWindowsShareAndCorner) {
  struct Case {
    std::optional<int> value;
    double share;
    ScreenCorner corner;
  };
  const Case cases[] = {
      {std::nullopt, 0.15, ScreenCorner::rightTop},  // unread: the monitor's default
      {0x00, 0.0625, ScreenCorner::leftTop},
      {0x11, 0.15, ScreenCorner::rightTop},
      {0x21, 0.15, ScreenCorner::leftBottom},
      {0x42, 0.25, ScreenCorner::rightBottom},
      {0x30, 0.0625, ScreenCorner::leftTop},  // location 3 is none of the four
      {0x1F, 0.15, ScreenCorner::rightTop},   // an unknown size reads as medium
      {0x212, 0.25, ScreenCorner::rightTop},  // the PBP size bits above change nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? std::to_string(*c.value) : "none");
    EXPECT_EQ(pipWindowLayoutOf(c.value), (PipWindowLayout{c.share, c.corner}));
  }
  EXPECT_EQ(oppositeCorner(ScreenCorner::leftTop), ScreenCorner::rightBottom);
  EXPECT_EQ(oppositeCorner(ScreenCorner::rightTop), ScreenCorner::leftBottom);
  EXPECT_EQ(oppositeCorner(ScreenCorner::leftBottom), ScreenCorner::rightTop);
  EXPECT_EQ(oppositeCorner(ScreenCorner::rightBottom), ScreenCorner::leftTop);
}

TEST(PipPbpDiagramTest, ScreenAspectIsClampedAndDefaultsTo16By9) {
  struct Case {
    SizeF size;
    double aspect;
  };
  const Case cases[] = {
      {{2560, 1440}, 16.0 / 9.0}, {{3440, 1440}, 3440.0 / 1440.0}, {{7680, 1440}, 3},
      {{1080, 1920}, 1},          {{0, 0}, 1.7777777777777777},    {{2560, 0}, 16.0 / 9.0},
      {{-1, 1440}, 16.0 / 9.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height));
    EXPECT_DOUBLE_EQ(screenAspect(c.size), c.aspect);
  }
}

TEST(PipPbpDiagramTest, FrameLayoutFitsTheScreenBesideTheInfoPanelAndSwapColumn) {
  struct Case {
    const char* name;
    SizeF area;
    double aspect;
    bool info;
    bool swap;
    PipPbpFrameLayout layout;
  };
  const Case cases[] = {
      // Height-bound: 266 wide leaves a 118 high screen 209.78 wide, centred across.
      {"pip on, height-bound", {480, 118}, 16.0 / 9.0, true, true,
       {{(266 - 118 * 16.0 / 9.0) / 2, 0, 118 * 16.0 / 9.0, 118}, DiagramRect{280, 0, 150, 118},
        DiagramRect{444, 0, 36, 118}}},
      // Width-bound: the screen takes the whole width and is centred down.
      {"off, no switch", {480, 300}, 16.0 / 9.0, false, false, {{0, 15, 480, 270}, std::nullopt, std::nullopt}},
      // A narrow panel gives the info panel 42 % of the width.
      {"narrow", {200, 300}, 2, true, false, {{0, (300 - 102.0 / 2) / 2, 102, 51}, DiagramRect{116, 0, 84, 300},
                                              std::nullopt}},
      // Nothing left for the screen: it shrinks to nothing rather than going negative.
      {"too narrow", {40, 100}, 16.0 / 9.0, true, true, {{0, 50, 0, 0}, DiagramRect{0, 0, 16.8, 100},
                                                           DiagramRect{4, 0, 36, 100}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto layout = pipPbpFrameLayout(c.area, c.aspect, c.info, c.swap);
    EXPECT_NEAR(layout.screen.x, c.layout.screen.x, 1e-9);
    EXPECT_NEAR(layout.screen.y, c.layout.screen.y, 1e-9);
    EXPECT_NEAR(layout.screen.width, c.layout.screen.width, 1e-9);
    EXPECT_NEAR(layout.screen.height, c.layout.screen.height, 1e-9);
    EXPECT_EQ(layout.infoPanel, c.layout.infoPanel);
    EXPECT_EQ(layout.swapColumn, c.layout.swapColumn);
  }
}

TEST(PipPbpDiagramTest, PipWindowCoversItsShareInItsCorner) {
  const SizeF screen{200, 100};
  const double medium = std::sqrt(0.15);  // about 39 % of each side
  struct Case {
    int layout;
    DiagramRect window;
  };
  const Case cases[] = {
      {0x21, {6, 100 - 6 - 100 * medium, 200 * medium, 100 * medium}},
      {0x11, {200 - 6 - 200 * medium, 6, 200 * medium, 100 * medium}},
      {0x40, {200 - 6 - 50, 100 - 6 - 25, 50, 25}},
      {0x32, {6, 6, 100, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    const auto window = pipWindowRect(screen, pipWindowLayoutOf(c.layout));
    EXPECT_NEAR(window.x, c.window.x, 1e-9);
    EXPECT_NEAR(window.y, c.window.y, 1e-9);
    EXPECT_NEAR(window.width, c.window.width, 1e-9);
    EXPECT_NEAR(window.height, c.window.height, 1e-9);
  }
}

}  // namespace
}  // namespace dravolin
