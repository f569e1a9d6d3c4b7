#include "features/monitors/rules/vcp_dependency_rules.h"

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace dravolin {
namespace {

struct NamedTarget {
  int code;
  const char* name;
};

using Rules = std::vector<VcpDependencyRule>;

void addRule(Rules& rules, std::string id, std::vector<int> codes, VcpConditionPtr condition, std::string reason) {
  std::vector<std::string> targets;
  targets.reserve(codes.size());
  for (const int code : codes) targets.push_back(entryTargetKey(code));
  rules.push_back({std::move(id), std::move(targets), std::move(condition), std::move(reason)});
}

// One rule per target: available unless a row of the model's lock table for `locker` locks it.
void addLockRules(Rules& rules, const std::string& prefix, std::initializer_list<NamedTarget> names,
                  const std::string& reason, int locker) {
  for (const auto& [code, name] : names) {
    addRule(rules, prefix + "_" + name, {code},
            std::make_shared<VcpNot>(std::make_shared<LockedByCondition>(code, locker)), reason);
  }
}

VcpConditionPtr equals(int code, int value) { return std::make_shared<VcpValueEquals>(code, value); }
VcpConditionPtr in(int code, std::set<int> values) { return std::make_shared<VcpValueIn>(code, std::move(values)); }
VcpConditionPtr negate(VcpConditionPtr inner) { return std::make_shared<VcpNot>(std::move(inner)); }

Rules buildRules() {
  Rules rules;
  addRule(rules, "user_color_rgb", {0x16, 0x18, 0x1A}, equals(0x14, 11), "vcpReasonRequiresUserColor");
  addRule(rules, "pip_pbp_needs_on", {0xEA, 0xEC, 0xF6, 0xE0, 0x21}, in(0xA5, {1, 2}), "vcpReasonRequiresPipPbpOn");
  addRule(rules, "kvm_needs_typec", {0x21}, equals(0xEA, 21), "vcpReasonRequiresTypeCPipSource");
  rules.push_back({"pip_size_loc_needs_pip",
                   {"vcp_0xEC.vcp_0xEC_S0", "vcp_0xEC.vcp_0xEC_S1"},
                   equals(0xA5, 1),
                   "vcpReasonRequiresPipOn"});
  rules.push_back({"pbp_size_needs_pbp", {"vcp_0xEC.vcp_0xEC_S2"}, equals(0xA5, 2), "vcpReasonRequiresPbpOn"});
  addLockRules(rules, "image_mode_locks",
               {{0x24, "low_blue_light"},     {0xF5, "dark_boost"},        {0x86, "aspect_ratio"},
                {0x12, "contrast"},           {0x14, "color_temperature"}, {0x72, "gamma"},
                {0x2C, "color_space"},        {0x9B, "hue_red"},           {0x9D, "hue_green"},
                {0x9F, "hue_blue"},           {0x9E, "hue_cyan"},          {0xA0, "hue_magenta"},
                {0x9C, "hue_yellow"},         {0x59, "saturation_red"},    {0x5B, "saturation_green"},
                {0x5D, "saturation_blue"},    {0x5C, "saturation_cyan"},   {0x5E, "saturation_magenta"},
                {0x5A, "saturation_yellow"}},
               "vcpReasonRestrictedByImageMode", 0xDC);
  // The HDR image modes take over the picture settings.
  addRule(rules, "image_mode_blocks_picture_dark_boost_hdr400",
          {0x10, 0x12, 0x87, 0xDE, 0x14, 0x9B, 0x9D, 0x9F, 0x9E, 0xA0, 0x9C, 0x59, 0x5B, 0x5D, 0x5C, 0x5E, 0x5A, 0x2C,
           0x23, 0x24, 0xF5},
          negate(in(0xDC, {33, 34, 38})), "vcpReasonRestrictedByImageMode");
  addRule(rules, "anti_flicker_needs_freesync", {0xED}, equals(0xF4, 1), "vcpReasonRequiresFreeSyncOn");
  addRule(rules, "dp12_needs_dp_input_source", {0x2F}, in(0x60, {15, 16}), "vcpReasonRequiresDisplayPortInput");
  addRule(rules, "dsc_blocked_by_dp12_on", {0xF8}, negate(equals(0x2F, 1)), "vcpReasonRequiresDp12Off");
  addRule(rules, "mprt_needs_75hz", {0xDB}, std::make_shared<RefreshRateAtLeastCondition>(75),
          "vcpReasonRequiresRefreshRate75");
  addLockRules(rules, "freesync_locks", {{0x86, "aspect_ratio"}, {0xDB, "bfi"}}, "vcpReasonRestrictedByFreeSync",
               0xF4);
  addRule(rules, "size_simulation_blocks_aspect_ratio", {0x86}, equals(0x85, 0),
          "vcpReasonRequiresSizeSimulationFull");
  addRule(rules, "mutual_exclusion_aim_point", {0xF0}, negate(std::make_shared<MutuallyExcludedCondition>(0xF0)),
          "vcpReasonRequiresSniperScopeOff");
  addRule(rules, "mutual_exclusion_sniper_scope", {0xF1}, negate(std::make_shared<MutuallyExcludedCondition>(0xF1)),
          "vcpReasonRequiresAimPointOff");
  addRule(rules, "dcr_blocks_brightness_contrast", {0x10, 0x12}, negate(equals(0xD2, 1)), "vcpReasonRestrictedByDcr");
  addLockRules(rules, "mprt_locks",
               {{0x10, "brightness"}, {0x12, "contrast"}, {0xD2, "dcr"}, {0x85, "size_simulation"}},
               "vcpReasonRestrictedByMprt", 0xDB);
  addLockRules(rules, "color_space_locks",
               {{0x12, "contrast"},           {0x14, "color_temperature"}, {0x72, "gamma"},
                {0x24, "low_blue_light"},     {0xF5, "dark_boost"},        {0x2E, "hdr10"},
                {0x9B, "hue_red"},            {0x9D, "hue_green"},         {0x9F, "hue_blue"},
                {0x9E, "hue_cyan"},           {0xA0, "hue_magenta"},       {0x9C, "hue_yellow"},
                {0x59, "saturation_red"},     {0x5B, "saturation_green"},  {0x5D, "saturation_blue"},
                {0x5C, "saturation_cyan"},    {0x5E, "saturation_magenta"}, {0x5A, "saturation_yellow"}},
               "vcpReasonRequiresNativeColorSpace", 0x2C);
  addLockRules(rules, "low_blue_light_locks", {{0x14, "color_temperature"}}, "vcpReasonRestrictedByLowBlueLight",
               0x24);
  addRule(rules, "hdr_locks_mprt", {0xDB}, negate(std::make_shared<HdrLockedCondition>(0xDB)), "vcpReasonHdrActive");
  addLockRules(rules, "dsc_locks", {{0xED, "anti_flicker"}}, "vcpReasonRequiresDscOn", 0xF8);
  return rules;
}

}  // namespace

const std::vector<VcpDependencyRule>& kVcpDependencyRules() {
  static const Rules rules = buildRules();
  return rules;
}

}  // namespace dravolin
