/*
 * Checks the conditions that decide whether a monitor setting is locked or available. Each
 * condition is evaluated against a view that joins the values read so far, the HDR flag, the
 * refresh rate and the traits of a monitor model. The answer has three states, because a value
 * that has not been read may leave the question undecided. Most cases sit in tables whose rows
 * name a condition or state and the expected answer, and the HDR test checks the view on which the
 * HDR conditions build.
 */
#include "features/monitors/rules/vcp_condition.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "vcp_view_fixture.h"

namespace dravolin {
namespace {

using testing::MonitorState;
using testing::viewOf;

// The first test asks whether there is an answer at all, the second what it is; an answer of false
// must not be mistaken for undecided.
std::string describe(const VcpConditionResult& result) {
  if (!result) return "undecided";
  return *result ? "true" : "false";
}

// Two rows for the same locker and target, one of each matching style, and a row that unlocks.
VcpSpecTraits lockingTraits() {
  VcpSpecTraits traits;
  // HDR counts as on while code 0x2E reads 0. Any other value read there turns it off for the
  // view.
  traits.hdrGate = VcpHdrGate{.code = 0x2E, .value = 0, .settleDelay = std::nullopt};
  // A row with a single value compares against that value, otherwise against its set. Code 0x24 is
  // therefore locked at 1 or 2 by the first row and at 8 by the second. The last row works the
  // other way round: 0x12 is free while 0x2C is 0 and locked at 3.
  traits.lockTable = {
      {.code = 0xDC, .values = {1, 2}, .lockWhenMatched = true, .targets = {0x24}, .value = std::nullopt},
      {.code = 0xDC, .values = {1, 2}, .lockWhenMatched = true, .targets = {0x24, 0xF5}, .value = 8},
      {.code = 0x2C, .values = {}, .lockWhenMatched = false, .targets = {0x12}, .value = 0},
  };
  traits.hdrLockedCodes = {0xDB};
  // 0xF0 has two partners, 0xF1 and 0x85, while each of those has just 0xF0. A pair works from
  // both sides.
  traits.mutualExclusions = {{.first = 0xF0, .second = 0xF1, .offValue = 0},
                             {.first = 0xF0, .second = 0x85, .offValue = 0}};
  return traits;
}

struct ConditionCase {
  const char* name;
  VcpConditionPtr condition;
  MonitorState state;
  // Empty stands for undecided.
  VcpConditionResult expected;
};

TEST(VcpCondition, EvaluatesToTrueFalseOrUndecided) {
  const auto traits = lockingTraits();
  const auto userColor = std::make_shared<VcpValueEquals>(0x14, 11);
  const auto pipOrPbp = std::make_shared<VcpValueIn>(0xA5, std::set<int>{1, 2});
  const auto notUserColor = std::make_shared<VcpNot>(userColor);
  const auto lowBlueLightByImageMode = std::make_shared<LockedByCondition>(0x24, 0xDC);
  const auto contrastByColorSpace = std::make_shared<LockedByCondition>(0x12, 0x2C);
  // 0x86 is no target of any 0xDC row, so the answer is false even before 0xDC has been read.
  const auto aspectRatioByImageMode = std::make_shared<LockedByCondition>(0x86, 0xDC);
  // One partner that is on settles the answer as true. If 0xF1 reads 0 and 0x85 is unread, the
  // known partner decides and the result is false; it stays undecided just when neither has been
  // read.
  const auto aimPointExcluded = std::make_shared<MutuallyExcludedCondition>(0xF0);
  const auto sniperScopeExcluded = std::make_shared<MutuallyExcludedCondition>(0xF1);
  const auto brightnessExcluded = std::make_shared<MutuallyExcludedCondition>(0x10);
  // With HDR on and nothing read the answer is already true, because an unread gate or PIP code
  // does not count against HDR.
  const auto mprtUnderHdr = std::make_shared<HdrLockedCondition>(0xDB);
  const auto brightnessUnderHdr = std::make_shared<HdrLockedCondition>(0x10);
  // Rates of 0 or below mean unknown and give undecided; 74.99 is false and 75 itself is enough.
  const auto atLeast75 = std::make_shared<RefreshRateAtLeastCondition>(75);
  // Ordered comparisons with NaN are false, so it passes neither as an unknown rate nor as at
  // least 75. The expected answer is false, not undecided.
  const double notANumber = std::numeric_limits<double>::quiet_NaN();

  const ConditionCase cases[] = {
      {"equals, unread", userColor, {}, std::nullopt},
      {"equals, match", userColor, {.values = {{0x14, 11}}}, true},
      {"equals, other value", userColor, {.values = {{0x14, 5}}}, false},
      {"in, unread", pipOrPbp, {}, std::nullopt},
      {"in, member", pipOrPbp, {.values = {{0xA5, 2}}}, true},
      {"in, not a member", pipOrPbp, {.values = {{0xA5, 0}}}, false},
      {"not, undecided stays undecided", notUserColor, {}, std::nullopt},
      {"not, true", notUserColor, {.values = {{0x14, 11}}}, false},
      {"not, false", notUserColor, {.values = {{0x14, 4}}}, true},
      {"locked by, locker unread", lowBlueLightByImageMode, {}, std::nullopt},
      {"locked by, value in set", lowBlueLightByImageMode, {.values = {{0xDC, 2}}}, true},
      // The second row's single value counts, and its value set is ignored.
      {"locked by, second row's value", lowBlueLightByImageMode, {.values = {{0xDC, 8}}}, true},
      {"locked by, no row locks", lowBlueLightByImageMode, {.values = {{0xDC, 0}}}, false},
      {"locked by, unlock row at its value", contrastByColorSpace, {.values = {{0x2C, 0}}}, false},
      {"locked by, unlock row elsewhere", contrastByColorSpace, {.values = {{0x2C, 3}}}, true},
      // Nothing in the table locks this pair, so the missing value does not matter.
      {"locked by, no row for the pair", aspectRatioByImageMode, {}, false},
      {"locked by, no row, locker read", aspectRatioByImageMode, {.values = {{0xDC, 2}}}, false},
      {"excluded, partners unread", aimPointExcluded, {}, std::nullopt},
      {"excluded, one partner off, other unread", aimPointExcluded, {.values = {{0xF1, 0}}}, false},
      {"excluded, a partner on", aimPointExcluded, {.values = {{0xF1, 0}, {0x85, 1}}}, true},
      {"excluded, seen from the second code", sniperScopeExcluded, {.values = {{0xF0, 3}}}, true},
      {"excluded, second code's partner off", sniperScopeExcluded, {.values = {{0xF0, 0}}}, false},
      {"excluded, code in no exclusion", brightnessExcluded, {}, false},
      {"hdr locked, hdr on, nothing read", mprtUnderHdr, {.hdr = true}, true},
      {"hdr locked, hdr off", mprtUnderHdr, {.hdr = false}, false},
      {"hdr locked, code not hdr-locked", brightnessUnderHdr, {.hdr = true}, false},
      {"refresh, unknown rate", atLeast75, {.refreshRate = 0}, std::nullopt},
      {"refresh, negative rate", atLeast75, {.refreshRate = -60}, std::nullopt},
      {"refresh, too low", atLeast75, {.refreshRate = 74.99}, false},
      {"refresh, exactly", atLeast75, {.refreshRate = 75}, true},
      {"refresh, above", atLeast75, {.refreshRate = 144}, true},
      {"refresh, not a number", atLeast75, {.refreshRate = notANumber}, false},
  };
  for (const auto& c : cases) {
    // Both sides go through describe() so that a failure prints words along with the name of the
    // case.
    EXPECT_EQ(describe(c.condition->evaluate(viewOf(c.state, traits))), describe(c.expected)) << c.name;
  }
}

TEST(VcpCondition, WithoutTraitsNothingLocksAndNothingIsUndecided) {
  const VcpSpecTraits none;
  const MonitorState nothingRead{.hdr = true};
  // An empty result is unequal to false, so these checks also fail if a condition comes out
  // undecided. No values have been read, yet the empty tables alone are enough to answer.
  EXPECT_EQ(LockedByCondition(0x12, 0xDC).evaluate(viewOf(nothingRead, none)), false);
  EXPECT_EQ(MutuallyExcludedCondition(0xF0).evaluate(viewOf(nothingRead, none)), false);
  EXPECT_EQ(HdrLockedCondition(0xDB).evaluate(viewOf(nothingRead, none)), false);
}

struct HdrCase {
  const char* name;
  MonitorState state;
  // Picks the traits: true for those with a gate on 0x2E, false for empty ones.
  bool gated;
  bool expected;
};

TEST(VcpStateView, HdrEnabled) {
  // The flag from Windows must be on, 0xA5 must not read 1 or 2, and a gate, if the model has one,
  // must not read a wrong value. So 0x2E = 1 turns HDR off with the gate but is ignored without
  // it, while 0xA5 = 1 turns it off in both cases.
  const HdrCase cases[] = {
      {"windows reports off", {.values = {{0xA5, 0}, {0x2E, 0}}, .hdr = false}, true, false},
      {"on, nothing read", {.hdr = true}, true, true},
      {"on, PIP on", {.values = {{0xA5, 1}}, .hdr = true}, true, false},
      {"on, PBP on", {.values = {{0xA5, 2}}, .hdr = true}, true, false},
      {"on, PIP/PBP off", {.values = {{0xA5, 0}}, .hdr = true}, true, true},
      {"on, PIP/PBP other value", {.values = {{0xA5, 3}}, .hdr = true}, true, true},
      {"on, gate at its value", {.values = {{0x2E, 0}}, .hdr = true}, true, true},
      {"on, gate elsewhere", {.values = {{0x2E, 1}}, .hdr = true}, true, false},
      {"on, no gate, gate code elsewhere", {.values = {{0x2E, 1}}, .hdr = true}, false, true},
      {"on, PIP on without gate", {.values = {{0xA5, 1}}, .hdr = true}, false, false},
  };
  const auto gated = lockingTraits();
  const VcpSpecTraits ungated;
  for (const auto& c : cases) {
    EXPECT_EQ(viewOf(c.state, c.gated ? gated : ungated).hdrEnabled(), c.expected) << c.name;
  }
}

TEST(VcpStateView, ViewWithoutLookupKnowsNoValue) {
  const VcpSpecTraits traits;
  // A null lookup is accepted and makes each code read as not yet known.
  const VcpStateView view(Monitor{}, nullptr, traits);
  EXPECT_EQ(view[0x10], std::nullopt);
  // Asks for the value 0 on purpose: a missing value must stay undecided and not pass as a zero.
  EXPECT_EQ(VcpValueEquals(0x10, 0).evaluate(view), std::nullopt);
}

}  // namespace
}  // namespace dravolin
