/*
 * Checks how a model table is divided into tabs and what follows from writing a setting.
 * vcpEntriesForTab picks a tab's entries in table order and appends a reset button when the
 * model's 0x42 options contain that tab's reset value. Further tests cover the support queries,
 * the extra write that unmutes after a volume change, the delay after switching image mode, and
 * captions. Expectations run against the real model tables, and small hand-built specs isolate a
 * single condition.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "features/monitors/specs/image_mode_delay.h"
#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_category_resets.h"
#include "features/monitors/specs/vcp_entry_caption.h"
#include "features/monitors/specs/vcp_spec_builders.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "features/monitors/specs/vcp_write_side_effects.h"
#include "model_specs_fixture.h"

namespace dravolin {
namespace {

using namespace std::chrono_literals;
using testing::allModelSpecs;
using testing::modelSpec;

// Keeps the order of the entries, so comparing the result checks order as well as content.
std::vector<std::string> ids(const std::vector<VcpEntryPtr>& entries) {
  std::vector<std::string> result;
  for (const VcpEntryPtr& entry : entries) result.push_back(entry->id);
  return result;
}

TEST(VcpCodesForTab, TabsAreDisjointAndLeaveOutTheDedicatedCodes) {
  std::set<int> seen;
  for (HomeTab tab : kHomeTabs) {
    // insert reports false in second when the code is already present, which exposes a code listed
    // under two tabs. The filled set is used again below for the codes that must be in none.
    for (int code : vcpCodesForTab(tab)) EXPECT_TRUE(seen.insert(code).second) << code << " is in two tabs";
  }
  EXPECT_EQ(vcpCodesForTab(HomeTab::picture).size(), 26u);
  EXPECT_TRUE(vcpCodesForTab(HomeTab::oledCare).contains(0x34));
  // These three codes belong to no tab, so both the tab lists and the reverse lookup must leave
  // them out.
  for (int code : {0x42, 0xDC, 0x60}) {
    EXPECT_FALSE(seen.contains(code));
    EXPECT_EQ(homeTabForCode(code), std::nullopt);
  }
  EXPECT_EQ(homeTabForCode(0x04), HomeTab::system);
  EXPECT_EQ(homeTabForCode(0xEC), HomeTab::pipPbp);
}

TEST(VcpEntriesForTab, DefaultSpecHasOnlyPictureAndNoReset) {
  const VcpSpec& spec = kDefaultVcpSpec();
  EXPECT_EQ(ids(vcpEntriesForTab(spec, HomeTab::picture)), (std::vector<std::string>{"vcp_0x10", "vcp_0x12"}));
  // The four tabs other than picture. The default table has only brightness and contrast, so the
  // rest must be empty, without even a reset button.
  for (HomeTab tab : {HomeTab::gaming, HomeTab::pipPbp, HomeTab::oledCare, HomeTab::system}) {
    EXPECT_TRUE(vcpEntriesForTab(spec, tab).empty()) << homeTabName(tab);
  }
}

// Which tabs end with a reset entry, per model: the model's 0x42 options decide.
TEST(VcpEntriesForTab, ResetEntryFollowsTheModelsResetOptions) {
  // The tabs listed for a model are those whose reset value appears among its 0x42 options; system
  // is in none of the sets.
  const std::map<std::string, std::set<HomeTab>> resets{
      {"VXE27HNB", {HomeTab::gaming, HomeTab::picture, HomeTab::oledCare}},
      {"VX27HN", {HomeTab::gaming, HomeTab::picture}},
      {"VX34HNT", {HomeTab::gaming, HomeTab::picture, HomeTab::pipPbp}},
      {"KRE27JDN", {HomeTab::gaming, HomeTab::picture, HomeTab::pipPbp, HomeTab::oledCare}},
      {"KRE27FWM", {HomeTab::gaming, HomeTab::picture, HomeTab::pipPbp, HomeTab::oledCare}},
  };
  for (const auto& [model, spec] : allModelSpecs()) {
    for (HomeTab tab : kHomeTabs) {
      const std::vector<VcpEntryPtr> entries = vcpEntriesForTab(*spec, tab);
      // The check for empty has to come first, because back() on an empty vector is undefined.
      const bool hasReset = !entries.empty() && entries.back()->code == 0x42;
      EXPECT_EQ(hasReset, resets.at(model).contains(tab)) << model << " " << homeTabName(tab);
      // A reset may stand only at the end. Writing i + 1 < size() matters for an empty tab, where
      // size() - 1 would wrap around to a huge unsigned number.
      for (std::size_t i = 0; i + 1 < entries.size(); ++i) EXPECT_NE(entries[i]->code, 0x42);
    }
  }
}

struct ResetCase {
  HomeTab tab;
  const char* id;
  const char* caption;
  // The number written to 0x42 to reset this tab's settings.
  int value;
};

// The buttons are built from the model's single 0x42 entry, one per tab, each with its own id and
// caption and just one option. KRE27FWM is used because it has all four resets.
TEST(VcpEntriesForTab, ResetEntriesAreWriteOnlyButtons) {
  const ResetCase cases[] = {{HomeTab::gaming, "vcp_0x42_gaming", "Reset Gaming", 5},
                             {HomeTab::picture, "vcp_0x42_picture", "Reset Picture", 1},
                             {HomeTab::pipPbp, "vcp_0x42_pipPbp", "Reset PIP/PBP", 2},
                             {HomeTab::oledCare, "vcp_0x42_oledCare", "Reset OLED Care", 3}};
  for (const ResetCase& c : cases) {
    // Kept in a local for the whole iteration, since entry below is a plain pointer to the object
    // it refers to.
    const VcpEntryPtr reset = vcpEntriesForTab(kre27fwmVcpSpec(), c.tab).back();
    const auto* entry = vcpEntryAs<NonContinuousVcpEntry>(*reset);
    // A failed cast must stop the test, as entry is dereferenced right after.
    ASSERT_NE(entry, nullptr) << c.id;
    EXPECT_EQ(entry->id, c.id);
    EXPECT_EQ(entry->code, 0x42);
    EXPECT_TRUE(entry->writeOnly);
    EXPECT_EQ(entry->names, (std::vector<VcpName>{{.id = "name_0", .text = c.caption}}));
    // The button's label is "Reset" on all four tabs; the tab's name appears only in the caption,
    // while the value tells the monitor what to reset.
    EXPECT_EQ(entry->options, (std::vector<VcpOption>{{.id = "opt_0", .value = c.value, .mask = 255, .shift = 0,
                                                       .label = "Reset", .hidden = false}}));
    EXPECT_EQ(resolveVcpEntryCaption(*entry), c.caption);
  }
}

TEST(VcpEntriesForTab, KeepsSpecOrderAndEndsWithTheReset) {
  EXPECT_EQ(ids(vcpEntriesForTab(kre27jdnVcpSpec(), HomeTab::oledCare)),
            (std::vector<std::string>{"vcp_0x27", "vcp_0xE1", "vcp_0xE2", "vcp_0xE4", "vcp_oled_usage_info",
                                      "vcp_0x42_oledCare"}));
  EXPECT_TRUE(vcpEntriesForTab(vxe27hnbVcpSpec(), HomeTab::pipPbp).empty());
  EXPECT_TRUE(vcpEntriesForTab(vx27hnVcpSpec(), HomeTab::oledCare).empty());
  // The system tab never gets a category reset; the factory reset is its last entry.
  EXPECT_EQ(vcpEntriesForTab(vx34hntVcpSpec(), HomeTab::system).back()->id, "vcp_0xD6");
}

// A tab needs no ordinary entries to exist. Here 0x42 offers only value 2, so the PIP/PBP tab
// consists of its reset button, and picture, which needs value 1, stays empty.
TEST(VcpEntriesForTab, ResetEntryAloneMakesATab) {
  VcpSpec spec;
  spec.entries = {actionEntry(0x42, {"Reset"}, vcpOptions({{2, "PIP/PBP"}}))};
  EXPECT_EQ(ids(vcpEntriesForTab(spec, HomeTab::pipPbp)), std::vector<std::string>{"vcp_0x42_pipPbp"});
  EXPECT_TRUE(vcpEntriesForTab(spec, HomeTab::picture).empty());
}

TEST(SpecSupports, PipPbpKvmAndResetValues) {
  const std::map<std::string, std::pair<bool, bool>> pipAndKvm{{"VXE27HNB", {false, false}},
                                                              {"VX27HN", {false, false}},
                                                              {"VX34HNT", {true, false}},
                                                              {"KRE27JDN", {true, true}},
                                                              {"KRE27FWM", {true, true}}};
  for (const auto& [model, spec] : allModelSpecs()) {
    EXPECT_EQ(specSupportsPipPbp(*spec), pipAndKvm.at(model).first) << model;
    EXPECT_EQ(specSupportsKvm(*spec), pipAndKvm.at(model).second) << model;
  }
  EXPECT_FALSE(specSupportsPipPbp(kDefaultVcpSpec()));
  EXPECT_FALSE(specSupportsKvm(kDefaultVcpSpec()));

  // VXE27HNB has an OLED care reset (3) but no PIP/PBP reset (2), in line with the reset buttons
  // expected for it above.
  EXPECT_TRUE(specSupportsResetValue(vxe27hnbVcpSpec(), 3));
  EXPECT_FALSE(specSupportsResetValue(vxe27hnbVcpSpec(), 2));
  EXPECT_FALSE(specSupportsResetValue(kDefaultVcpSpec(), 1));
  // A continuous 0x42 is no reset list; the first option list decides.
  VcpSpec odd;
  // The first 0x42 entry is a range from 0 to 10 and is passed over. If it counted, value 1 would
  // be supported; as only the option list does, 5 is and 1 is not.
  odd.entries = {continuousEntry(0x42, {"Reset"}, 0, 10, 1), actionEntry(0x42, {"Reset"}, vcpOptions({{5, "Gaming"}}))};
  EXPECT_TRUE(specSupportsResetValue(odd, 5));
  EXPECT_FALSE(specSupportsResetValue(odd, 1));
}

TEST(ResetTabForValue, MapsResetValuesToTabs) {
  EXPECT_EQ(resetTabForValue(5), HomeTab::gaming);
  EXPECT_EQ(resetTabForValue(1), HomeTab::picture);
  EXPECT_EQ(resetTabForValue(2), HomeTab::pipPbp);
  EXPECT_EQ(resetTabForValue(3), HomeTab::oledCare);
  // 4 and 0 belong to no category, so they give no tab instead of falling back to one.
  EXPECT_EQ(resetTabForValue(4), std::nullopt);
  EXPECT_EQ(resetTabForValue(0), std::nullopt);
  EXPECT_EQ(categoryResetForTab(HomeTab::pipPbp)->delay, 2s);
  EXPECT_EQ(categoryResetForTab(HomeTab::gaming)->delay, 4s);
  // The system tab has no category reset, so callers must check for null before reading the delay.
  EXPECT_EQ(categoryResetForTab(HomeTab::system), nullptr);
}

// ---- Write side effects -----------------------------------------------------------------------

struct SideEffectCase {
  const char* name;
  int writtenCode;
  // Empty means that the mute state has not been read, which must not be treated as muted.
  std::optional<int> cachedMute;
  bool clearsMute;
};

// Lets the test framework print a case by its name. It is found through the argument's type, so it
// has to stay in the same namespace as SideEffectCase.
void PrintTo(const SideEffectCase& c, std::ostream* os) { *os << c.name; }

class VolumeClearsMute : public ::testing::TestWithParam<SideEffectCase> {};

TEST_P(VolumeClearsMute, OnEveryModel) {
  const SideEffectCase& c = GetParam();
  std::vector<int> asked;
  // Stands in for the value cache: it answers only for 0x8D and records what was asked, so that
  // the test can also check which codes are looked up.
  auto readCached = [&](int code) -> std::optional<int> {
    asked.push_back(code);
    return code == 0x8D ? c.cachedMute : std::nullopt;
  };
  for (const auto& [model, spec] : allModelSpecs()) {
    const std::vector<VcpWriteSideEffect> effects = resolveWriteSideEffects(readCached, *spec, c.writtenCode);
    if (c.clearsMute) {
      // Writing 0x62 while 0x8D is cached as 1 must yield exactly one follow-up write, value 2 to
      // 0x8D.
      EXPECT_EQ(effects, (std::vector<VcpWriteSideEffect>{{.ruleId = "volume_clears_mute", .value = 2, .vcpCode = 0x8D}}))
          << model;
    } else {
      EXPECT_TRUE(effects.empty()) << model;
    }
  }
  // The rule may consult nothing but the mute state. The loop also passes when no code was asked
  // for, as a write to another code may need no lookup.
  for (int code : asked) EXPECT_EQ(code, 0x8D);
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, VolumeClearsMute,
                         ::testing::Values(SideEffectCase{"VolumeWhileMuted", 0x62, 1, true},
                                           SideEffectCase{"VolumeWhileUnmuted", 0x62, 2, false},
                                           SideEffectCase{"VolumeMuteNotCached", 0x62, std::nullopt, false},
                                           SideEffectCase{"BrightnessWhileMuted", 0x10, 1, false},
                                           SideEffectCase{"MuteItselfWhileMuted", 0x8D, 1, false}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(ResolveWriteSideEffects, NeedsBothCodesAndTheValueToWrite) {
  // Reports muted for any code, so an empty result below can only come from what the spec lacks.
  auto muted = [](int) -> std::optional<int> { return 1; };
  VcpSpec noMuteOff;
  noMuteOff.entries = {continuousEntry(0x62, {"Volume"}, 0, 100, 1),
                       optionsEntry(0x8D, {"Mute"}, vcpOptions({{0, "Off"}, {1, "On"}}))};
  EXPECT_TRUE(resolveWriteSideEffects(muted, noMuteOff, 0x62).empty());

  VcpSpec noVolume;
  noVolume.entries = {optionsEntry(0x8D, {"Mute"}, vcpOptions({{2, "Off"}, {1, "On"}}))};
  EXPECT_TRUE(resolveWriteSideEffects(muted, noVolume, 0x62).empty());

  VcpSpec muteAsRange;
  // The range 0 to 2 contains the value 2, yet a range is not enough: it has to be an option of
  // 0x8D.
  muteAsRange.entries = {continuousEntry(0x62, {"Volume"}, 0, 100, 1), continuousEntry(0x8D, {"Mute"}, 0, 2, 1)};
  EXPECT_TRUE(resolveWriteSideEffects(muted, muteAsRange, 0x62).empty());

  EXPECT_TRUE(resolveWriteSideEffects(muted, kDefaultVcpSpec(), 0x62).empty());
}

// ---- Image mode delay and captions ------------------------------------------------------------

TEST(ImageModeDelayForSpec, SrgbIsSlowOnlyOnTheVxModels) {
  for (const std::string model : {"VX27HN", "VX34HNT"}) {
    EXPECT_EQ(imageModeDelayForSpec(modelSpec(model), 2), 3s) << model;
    EXPECT_EQ(imageModeDelayForSpec(modelSpec(model), 38), 600ms) << model;
  }
  EXPECT_EQ(imageModeDelayForSpec(kre27fwmVcpSpec(), 2), 600ms);
  EXPECT_EQ(imageModeDelayForSpec(kDefaultVcpSpec(), 0), 600ms);
}

TEST(ResolveVcpEntryCaption, FirstNameElseId) {
  EXPECT_EQ(resolveVcpEntryCaption(*vx27hnVcpSpec().findEntry(0xF4)), "FreeSync Premium");
  EXPECT_EQ(resolveVcpEntryCaption(*kre27fwmVcpSpec().findEntry(0xF4)), "FreeSync Premium Pro");
  EXPECT_EQ(resolveVcpEntryCaption(*kre27fwmVcpSpec().findEntry(0x33)), "OLED Usage Info");
  // Has no names at all, which forces the fallback to the id.
  const NonContinuousVcpEntry unnamed("vcp_0x99", {}, 0x99, vcpOptions({{0, "Off"}}));
  EXPECT_EQ(resolveVcpEntryCaption(unnamed), "vcp_0x99");
}

}  // namespace
}  // namespace dravolin
