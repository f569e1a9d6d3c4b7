#include "features/home/image_mode/image_mode_bar_controller.h"

#include <gtest/gtest.h>

#include "features/home/image_mode_entry.h"
#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_codes.h"
#include "quick_controls_fixture.h"

namespace dravolin {
namespace {

using testing::monitorOf;
using testing::specOf;
using Write = fakes::FakeVcpService::Write;
using Labels = std::vector<std::string>;

const Labels kSdrLabels{"Standard", "FPS Game", "RTS Game", "MOBA Game", "Movie", "Internet", "sRGB", "ECO", "User"};
const Labels kHdrLabels{"HDR400 True Black", "HDR400 Movie", "HDR400 Game"};
constexpr int kGateCode = kColorSpaceCode;  // the KRE27FWM's HDR gate, open at 0
constexpr int kMovie = 3;

Labels labelsOf(const ImageModePresets& presets) {
  Labels labels;
  for (const auto& option : presets.options) labels.push_back(option.label);
  return labels;
}

// The bar of a KRE27FWM, which has an HDR gate and PIP/PBP.
class ImageModeBarControllerTest : public ::testing::Test {
 protected:
  void open(bool hdr = false) {
    monitor_ = monitorOf("m1", "KRE27FWM", hdr);
    const auto& spec = specOf(monitor_);
    bar_ = std::make_unique<ImageModeBarController>(
        stack_.loop, stack_.cache, stack_.service, monitor_,
        ImageModeBarSetup{imageModeEntryOf(spec), spec.traits.hdrGate, specSupportsPipPbp(spec)});
  }
  void cache(int code, std::uint32_t value) { stack_.cache->setSuccess(monitor_.id, code, value, 255); }
  void answer(int code, std::uint32_t value) {
    stack_.service->succeed(code, value, 255);
    stack_.loop.runPending();
  }
  [[nodiscard]] std::string selectedLabel() const {
    for (const auto& option : bar_->state().presets.options) {
      if (option.id == bar_->state().presets.selectedId) return option.label;
    }
    return {};
  }
  [[nodiscard]] std::string idOf(const std::string& label) const {
    for (const auto& option : imageModeEntryOf(specOf(monitor_))->options) {
      if (option.label == label) return option.id;
    }
    return {};
  }
  [[nodiscard]] std::string tag(int code) const { return VcpCacheController::keyOf(monitor_.id, code); }

  testing::VcpStack stack_;
  Monitor monitor_ = monitorOf("m1", "KRE27FWM");
  std::unique_ptr<ImageModeBarController> bar_;
};

TEST_F(ImageModeBarControllerTest, ReadsAfterTheFrameAndWaitsForTheGateBeforeShowingPresets) {
  open();
  EXPECT_TRUE(stack_.service->reads.empty());
  EXPECT_EQ(bar_->state().status, ImageModeBarStatus::loading);
  stack_.loop.renderFrame();
  for (const int code : {kVcpImageModeCode, kPipPbpModeCode, kGateCode}) {
    ASSERT_EQ(stack_.service->readCount(code), 1U) << code;
    EXPECT_EQ(stack_.service->readOf(code).priority, VcpPriority::normal);
    EXPECT_EQ(stack_.service->readOf(code).tag, tag(code));
  }

  answer(kVcpImageModeCode, kMovie);
  EXPECT_EQ(bar_->state().status, ImageModeBarStatus::loading);  // the gate decides the range
  answer(kGateCode, 0);
  EXPECT_EQ(bar_->state().status, ImageModeBarStatus::presets);
  EXPECT_EQ(labelsOf(bar_->state().presets), kSdrLabels);
  EXPECT_EQ(selectedLabel(), "Movie");
  stack_.loop.renderFrame();
  EXPECT_EQ(stack_.service->reads.size(), 3U);  // nothing read twice
}

// Which range's presets show, from Windows HDR, the PIP/PBP mode and the gate code.
TEST_F(ImageModeBarControllerTest, OffersThePresetsOfTheRangeInEffect) {
  struct Case {
    const char* name;
    bool hdr;
    std::optional<std::uint32_t> pipPbp;
    std::optional<std::uint32_t> gate;  // none: its read failed
    std::uint32_t current;
    Labels shown;
    const char* selected;
  };
  const Case cases[] = {
      {"Windows SDR", false, 0, 0, kMovie, kSdrLabels, "Movie"},
      {"Windows HDR, gate open", true, 0, 0, 34, kHdrLabels, "HDR400 Movie"},
      {"Windows HDR, PIP on", true, 1, 0, 34, kSdrLabels, "Standard"},
      {"Windows HDR, PBP on", true, 2, 0, kMovie, kSdrLabels, "Movie"},
      {"Windows HDR, gate closed", true, 0, 2, kMovie, kSdrLabels, "Movie"},
      {"Windows HDR, gate unreadable", true, 0, std::nullopt, kMovie, kSdrLabels, "Movie"},
      {"Windows HDR, PIP/PBP mode unknown yet", true, std::nullopt, 0, 38, kHdrLabels, "HDR400 True Black"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stack_.cache->invalidateAll();
    open(c.hdr);
    cache(kVcpImageModeCode, c.current);
    if (c.pipPbp) cache(kPipPbpModeCode, *c.pipPbp);
    if (c.gate) {
      cache(kGateCode, *c.gate);
    } else {
      stack_.cache->setError(monitor_.id, kGateCode, "No answer");
    }
    ASSERT_EQ(bar_->state().status, ImageModeBarStatus::presets);
    EXPECT_EQ(labelsOf(bar_->state().presets), c.shown);
    EXPECT_EQ(selectedLabel(), c.selected);
  }
}

TEST(ImageModePresetsTest, AnEntryWithOptionsOnOneSideOf32AlwaysOffersThemAll) {
  const NonContinuousVcpEntry sdrOnly("vcp_0xDC", {}, kVcpImageModeCode,
                                      {{"opt_0", 0, 255, 0, "Standard"}, {"opt_1", 3, 255, 0, "Movie"}});
  const NonContinuousVcpEntry hdrOnly("vcp_0xDC", {}, kVcpImageModeCode,
                                      {{"opt_0", 38, 255, 0, "HDR"}, {"opt_1", 33, 255, 0, "HDR Game"}});
  EXPECT_EQ(labelsOf(offeredImageModePresets(sdrOnly, /*hdrEffective=*/true, 3)), (Labels{"Standard", "Movie"}));
  EXPECT_EQ(offeredImageModePresets(sdrOnly, true, 3).selectedId, "opt_1");
  EXPECT_EQ(labelsOf(offeredImageModePresets(hdrOnly, /*hdrEffective=*/false, 0)), (Labels{"HDR", "HDR Game"}));
  EXPECT_EQ(offeredImageModePresets(hdrOnly, false, 0).selectedId, "opt_0");
}

TEST_F(ImageModeBarControllerTest, APresetChangeWritesOnceAndDropsWhatItMayChangeButTheGate) {
  open();
  cache(kVcpImageModeCode, 0);
  cache(kPipPbpModeCode, 0);
  cache(kGateCode, 0);
  cache(kBrightnessCode, 50);
  cache(kAspectRatioCode, 1);
  cache(kInputSelectCode, 15);

  bar_->select(idOf("Movie"));
  EXPECT_EQ(selectedLabel(), "Movie");  // shown at once
  EXPECT_EQ(stack_.cache->read(monitor_.id, kVcpImageModeCode)->value, static_cast<std::uint32_t>(kMovie));
  EXPECT_EQ(stack_.service->writes, (std::vector<Write>{{"m1", kVcpImageModeCode, kMovie, VcpPriority::normal}}));
  EXPECT_FALSE(stack_.cache->read(monitor_.id, kBrightnessCode));
  EXPECT_FALSE(stack_.cache->read(monitor_.id, kAspectRatioCode));
  // The gate keeps its value, so the range and the locks built on it hold; codes no preset
  // owns stay too.
  EXPECT_EQ(stack_.cache->read(monitor_.id, kGateCode), VcpCacheEntry::success(0, 255));
  EXPECT_TRUE(stack_.cache->read(monitor_.id, kPipPbpModeCode));
  EXPECT_TRUE(stack_.cache->read(monitor_.id, kInputSelectCode));

  // Picking the preset already in effect sends nothing and drops nothing.
  cache(kBrightnessCode, 60);
  bar_->select(idOf("Movie"));
  EXPECT_EQ(stack_.service->writes.size(), 1U);
  EXPECT_TRUE(stack_.cache->read(monitor_.id, kBrightnessCode));
}

TEST(ImageModePresetsTest, AModelWithoutAGateHasItsColourSpaceDroppedToo) {
  EXPECT_TRUE(imageModePresetAffectedCodes(std::nullopt).contains(kColorSpaceCode));
  EXPECT_FALSE(imageModePresetAffectedCodes(VcpHdrGate{kColorSpaceCode, 0, std::nullopt}).contains(kColorSpaceCode));
}

TEST_F(ImageModeBarControllerTest, AFailedReadShowsItsTextAndIsNotRetriedUntilTheEntryGoes) {
  open();
  cache(kPipPbpModeCode, 0);
  cache(kGateCode, 0);
  stack_.loop.renderFrame();
  stack_.service->readOf(kVcpImageModeCode).promise.resolve(VcpReadResult{0, 0, false, "No answer"});
  stack_.loop.runPending();
  EXPECT_EQ(bar_->state(), (ImageModeBarState{ImageModeBarStatus::readFailed, "No answer", {}}));
  stack_.loop.renderFrame();
  EXPECT_EQ(stack_.service->readCount(kVcpImageModeCode), 1U);

  // Once something drops the entry, the bar reads again; a failure without a text has one.
  stack_.cache->invalidate(monitor_.id, kVcpImageModeCode);
  stack_.loop.renderFrame();
  ASSERT_EQ(stack_.service->readCount(kVcpImageModeCode), 2U);
  stack_.service->readOf(kVcpImageModeCode).promise.reject(Error::timeout(""));
  stack_.loop.runPending();
  EXPECT_EQ(bar_->state().error, "Read failed");
}

TEST_F(ImageModeBarControllerTest, DisposalWithdrawsTheImageModeReadButStoresTheSharedOnes) {
  open();
  stack_.loop.renderFrame();
  bar_.reset();
  EXPECT_EQ(stack_.service->cancelledTags, (std::vector<std::string>{tag(kVcpImageModeCode)}));
  stack_.loop.runPending();
  EXPECT_FALSE(stack_.cache->read(monitor_.id, kVcpImageModeCode));  // no viewer waits on it for ever

  // Other screens show the PIP/PBP mode and the gate: their answers are kept.
  answer(kPipPbpModeCode, 1);
  answer(kGateCode, 0);
  EXPECT_EQ(stack_.cache->read(monitor_.id, kPipPbpModeCode), VcpCacheEntry::success(1, 255));
  EXPECT_EQ(stack_.cache->read(monitor_.id, kGateCode), VcpCacheEntry::success(0, 255));
}

TEST_F(ImageModeBarControllerTest, ABarGoneBeforeTheFrameReadsNothingAndARunningReadIsForgotten) {
  open();
  bar_.reset();
  stack_.loop.renderFrame();
  EXPECT_TRUE(stack_.service->reads.empty());

  open();
  stack_.loop.renderFrame();
  stack_.service->readOf(kVcpImageModeCode).running = true;  // on the bus: cannot be withdrawn
  bar_.reset();
  stack_.loop.runPending();
  answer(kVcpImageModeCode, kMovie);
  EXPECT_FALSE(stack_.cache->read(monitor_.id, kVcpImageModeCode));
}

}  // namespace
}  // namespace dravolin
