/*
 * Pins the full list of dependency rules: their ids, the settings they target, the reasons they
 * show and their order. The expected list is written out by hand in the same sequence and compared
 * with the real one position by position. Runs of similar rules are expanded from tables of target
 * and name, which keeps the sixty entries readable. The conditions inside the rules are checked
 * for presence alone. Adding, removing or moving a rule means changing the expected list at the
 * same place.
 */
#include "features/monitors/rules/vcp_dependency_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace dravolin {
namespace {

TEST(EntryTargetKey, UpperCaseHexWithoutLeadingZeros) {
  EXPECT_EQ(entryTargetKey(0x16), "vcp_0x16");
  EXPECT_EQ(entryTargetKey(0xEC), "vcp_0xEC");
  // The code is printed as a number, so 0x04 loses its zero while 0x16 keeps both digits.
  EXPECT_EQ(entryTargetKey(0x04), "vcp_0x4");
  EXPECT_EQ(entryTargetKey(0), "vcp_0x0");
  // The entry's own key comes first, then a dot, then the sub-field name unchanged, which is why
  // the code appears twice.
  EXPECT_EQ(subFieldTargetKey(0xEC, "vcp_0xEC_S0"), "vcp_0xEC.vcp_0xEC_S0");
}

// The part of a rule that can be compared as plain data; the condition is left out.
struct ExpectedRule {
  std::string id;
  std::vector<std::string> targets;
  std::string reason;
};

// The list as the product defines it; order matters because the first failing rule gives the reason.
std::vector<ExpectedRule> expectedRules() {
  // Order shows at 0x21, which is targeted by both pip_pbp_needs_on and kvm_needs_typec: if both
  // fail, the user sees the reason of the first.
  std::vector<ExpectedRule> rules{
      {"user_color_rgb", {"vcp_0x16", "vcp_0x18", "vcp_0x1A"}, "vcpReasonRequiresUserColor"},
      {"pip_pbp_needs_on", {"vcp_0xEA", "vcp_0xEC", "vcp_0xF6", "vcp_0xE0", "vcp_0x21"}, "vcpReasonRequiresPipPbpOn"},
      {"kvm_needs_typec", {"vcp_0x21"}, "vcpReasonRequiresTypeCPipSource"},
      {"pip_size_loc_needs_pip", {"vcp_0xEC.vcp_0xEC_S0", "vcp_0xEC.vcp_0xEC_S1"}, "vcpReasonRequiresPipOn"},
      {"pbp_size_needs_pbp", {"vcp_0xEC.vcp_0xEC_S2"}, "vcpReasonRequiresPbpOn"},
  };
  // Adds one rule per table row, each with a single target and a shared reason. The id joins
  // prefix and name, so "image_mode_locks" with "hue_red" becomes "image_mode_locks_hue_red".
  const auto lockRules = [&rules](const std::string& prefix,
                                  const std::vector<std::pair<std::string, std::string>>& names,
                                  const std::string& reason) {
    for (const auto& [target, name] : names) rules.push_back({prefix + "_" + name, {target}, reason});
  };
  // Twelve rows used by both the image mode and the color space rules. Their order is part of the
  // expectation, so a change here moves rules in both blocks.
  const std::vector<std::pair<std::string, std::string>> sixAxis{
      {"vcp_0x9B", "hue_red"},          {"vcp_0x9D", "hue_green"},         {"vcp_0x9F", "hue_blue"},
      {"vcp_0x9E", "hue_cyan"},         {"vcp_0xA0", "hue_magenta"},       {"vcp_0x9C", "hue_yellow"},
      {"vcp_0x59", "saturation_red"},   {"vcp_0x5B", "saturation_green"},  {"vcp_0x5D", "saturation_blue"},
      {"vcp_0x5C", "saturation_cyan"},  {"vcp_0x5E", "saturation_magenta"}, {"vcp_0x5A", "saturation_yellow"}};
  auto mapA = std::vector<std::pair<std::string, std::string>>{
      {"vcp_0x24", "low_blue_light"}, {"vcp_0xF5", "dark_boost"}, {"vcp_0x86", "aspect_ratio"},
      {"vcp_0x12", "contrast"},       {"vcp_0x14", "color_temperature"}, {"vcp_0x72", "gamma"},
      {"vcp_0x2C", "color_space"}};
  // The shared rows go after the seven specific ones, which makes 19 image mode rules.
  mapA.insert(mapA.end(), sixAxis.begin(), sixAxis.end());
  lockRules("image_mode_locks", mapA, "vcpReasonRestrictedByImageMode");
  // A single rule with 21 targets, unlike the blocks made by lockRules. It overlaps them, for
  // example at 0x12, but gives the same reason text.
  rules.push_back({"image_mode_blocks_picture_dark_boost_hdr400",
                   {"vcp_0x10", "vcp_0x12", "vcp_0x87", "vcp_0xDE", "vcp_0x14", "vcp_0x9B", "vcp_0x9D",
                    "vcp_0x9F", "vcp_0x9E", "vcp_0xA0", "vcp_0x9C", "vcp_0x59", "vcp_0x5B", "vcp_0x5D",
                    "vcp_0x5C", "vcp_0x5E", "vcp_0x5A", "vcp_0x2C", "vcp_0x23", "vcp_0x24", "vcp_0xF5"},
                   "vcpReasonRestrictedByImageMode"});
  rules.push_back({"anti_flicker_needs_freesync", {"vcp_0xED"}, "vcpReasonRequiresFreeSyncOn"});
  rules.push_back({"dp12_needs_dp_input_source", {"vcp_0x2F"}, "vcpReasonRequiresDisplayPortInput"});
  rules.push_back({"dsc_blocked_by_dp12_on", {"vcp_0xF8"}, "vcpReasonRequiresDp12Off"});
  rules.push_back({"mprt_needs_75hz", {"vcp_0xDB"}, "vcpReasonRequiresRefreshRate75"});
  lockRules("freesync_locks", {{"vcp_0x86", "aspect_ratio"}, {"vcp_0xDB", "bfi"}}, "vcpReasonRestrictedByFreeSync");
  rules.push_back({"size_simulation_blocks_aspect_ratio", {"vcp_0x86"}, "vcpReasonRequiresSizeSimulationFull"});
  rules.push_back({"mutual_exclusion_aim_point", {"vcp_0xF0"}, "vcpReasonRequiresSniperScopeOff"});
  rules.push_back({"mutual_exclusion_sniper_scope", {"vcp_0xF1"}, "vcpReasonRequiresAimPointOff"});
  rules.push_back({"dcr_blocks_brightness_contrast", {"vcp_0x10", "vcp_0x12"}, "vcpReasonRestrictedByDcr"});
  lockRules("mprt_locks",
            {{"vcp_0x10", "brightness"}, {"vcp_0x12", "contrast"}, {"vcp_0xD2", "dcr"},
             {"vcp_0x85", "size_simulation"}},
            "vcpReasonRestrictedByMprt");
  auto mapB = std::vector<std::pair<std::string, std::string>>{
      {"vcp_0x12", "contrast"},       {"vcp_0x14", "color_temperature"}, {"vcp_0x72", "gamma"},
      {"vcp_0x24", "low_blue_light"}, {"vcp_0xF5", "dark_boost"},        {"vcp_0x2E", "hdr10"}};
  // Six specific rows and the twelve shared ones make 18 color space rules.
  mapB.insert(mapB.end(), sixAxis.begin(), sixAxis.end());
  lockRules("color_space_locks", mapB, "vcpReasonRequiresNativeColorSpace");
  lockRules("low_blue_light_locks", {{"vcp_0x14", "color_temperature"}}, "vcpReasonRestrictedByLowBlueLight");
  rules.push_back({"hdr_locks_mprt", {"vcp_0xDB"}, "vcpReasonHdrActive"});
  lockRules("dsc_locks", {{"vcp_0xED", "anti_flicker"}}, "vcpReasonRequiresDscOn");
  return rules;
}

TEST(VcpDependencyRules, SixtyRulesInOrderWithTargetsAndReasons) {
  const auto expected = expectedRules();
  const auto& rules = kVcpDependencyRules();
  // Guards the hand-written list itself, so a slip there is reported as such and not as a fault in
  // the rules.
  ASSERT_EQ(expected.size(), 60u);
  // Must stop the test on a mismatch, because the loop uses one index for both lists and would run
  // past the end of a shorter expected list.
  ASSERT_EQ(rules.size(), expected.size());
  std::set<std::string> ids;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    EXPECT_EQ(rules[i].id, expected[i].id) << "rule " << i + 1;
    EXPECT_EQ(rules[i].targets, expected[i].targets) << rules[i].id;
    EXPECT_EQ(rules[i].reason, expected[i].reason) << rules[i].id;
    // A rule without a condition could not be evaluated; what the condition decides is not looked
    // at here.
    EXPECT_NE(rules[i].condition, nullptr) << rules[i].id;
    ids.insert(rules[i].id);
  }
  // The set drops repeats, so two rules with the same id would make it smaller than the list.
  EXPECT_EQ(ids.size(), rules.size()) << "rule ids must be unique";
  // Compares addresses: a second call has to return the same list object, not an equal copy.
  EXPECT_EQ(&kVcpDependencyRules(), &rules) << "built once";
}

}  // namespace
}  // namespace dravolin
