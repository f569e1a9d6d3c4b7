/*
 * Checks the list of locked settings computed for a whole model table, and its JSON form.
 * evaluateLockedTargets takes the table, the values with refresh rate and HDR flag, and the
 * localizations, and returns the locked targets with rule, reason key and display text. The
 * evaluation tests all use the VX34HNT table and vary the input or the language. The JSON test
 * builds its list by hand, so it does not depend on the rules.
 */
#include "features/monitors/rules/vcp_locked_targets.h"

#include <gtest/gtest.h>

#include "features/monitors/rules/vcp_locked_targets_json.h"
#include "features/monitors/specs/vcp_spec_registry.h"

namespace dravolin {
namespace {

const AppLocalizations& english() { return lookupAppLocalizations(Locale("en")); }

// The exception stops a test with a clear message if the registry no longer has the model.
const VcpSpec& vx34hnt() {
  const VcpSpec* spec = findExactSpec("ORV", "VX34HNT");
  if (spec == nullptr) throw std::logic_error("no VX34HNT model table");
  return *spec;
}

// The expected order is that of the model table, not of the codes: 0xF6 comes before 0xE0. The
// sub-fields stand directly after their composite 0xEC.
TEST(EvaluateLockedTargets, ListsLockedEntriesAndSubFieldsInEntryOrder) {
  // PIP/PBP off at 60 Hz: MPRT needs 75 Hz, and the PIP/PBP settings need PIP or PBP on. The
  // composite's sub-fields are locked by their own rules and follow the composite.
  const VcpRulesInput input{.values = {{0xA5, 0}}, .refreshRate = 60, .hdrEnabled = false};
  // The fields are target key, rule id, reason key and display text. A sub-field's key is the
  // composite's id, a dot and its own id.
  const std::vector<VcpLockedTarget> expected{
      {"vcp_0xDB", "mprt_needs_75hz", "vcpReasonRequiresRefreshRate75",
       "Available only at a refresh rate of 75 Hz or above"},
      {"vcp_0xEA", "pip_pbp_needs_on", "vcpReasonRequiresPipPbpOn", "Available only when PIP or PBP is enabled"},
      {"vcp_0xEC", "pip_pbp_needs_on", "vcpReasonRequiresPipPbpOn", "Available only when PIP or PBP is enabled"},
      {"vcp_0xEC.vcp_0xEC_S0", "pip_size_loc_needs_pip", "vcpReasonRequiresPipOn", "Available only when PIP is enabled"},
      {"vcp_0xEC.vcp_0xEC_S1", "pip_size_loc_needs_pip", "vcpReasonRequiresPipOn", "Available only when PIP is enabled"},
      {"vcp_0xEC.vcp_0xEC_S2", "pbp_size_needs_pbp", "vcpReasonRequiresPbpOn", "Available only when PBP is enabled"},
      {"vcp_0xF6", "pip_pbp_needs_on", "vcpReasonRequiresPipPbpOn", "Available only when PIP or PBP is enabled"},
      {"vcp_0xE0", "pip_pbp_needs_on", "vcpReasonRequiresPipPbpOn", "Available only when PIP or PBP is enabled"},
  };
  EXPECT_EQ(evaluateLockedTargets(vx34hnt(), input, english()), expected);
}

TEST(EvaluateLockedTargets, RefreshRateAndHdrComeFromTheInput) {
  // Collects rule ids, not targets, so a rule that locks two targets would appear twice.
  const auto lockedIds = [](const VcpRulesInput& input) {
    std::vector<std::string> ids;
    for (const auto& locked : evaluateLockedTargets(vx34hnt(), input, english())) ids.push_back(locked.ruleId);
    return ids;
  };
  EXPECT_TRUE(lockedIds({}).empty()) << "nothing known, nothing locked";
  // 144 Hz satisfies the 75 Hz rule, which leaves HDR as the only reason to lock MPRT.
  EXPECT_EQ(lockedIds({.values = {}, .refreshRate = 144, .hdrEnabled = true}), std::vector<std::string>{"hdr_locks_mprt"});
  // With 0xA5 = 1 the HDR lock on MPRT no longer applies and the PIP settings open up; only the
  // PBP size stays locked, since it needs PBP.
  EXPECT_EQ(lockedIds({.values = {{0xA5, 1}, {0xEA, 15}}, .refreshRate = 144, .hdrEnabled = true}),
            std::vector<std::string>{"pbp_size_needs_pbp"});
}

TEST(EvaluateLockedTargets, ReasonTextFollowsTheLocalizations) {
  const VcpRulesInput input{.values = {}, .refreshRate = 60, .hdrEnabled = false};
  const auto locked = evaluateLockedTargets(vx34hnt(), input, lookupAppLocalizations(Locale("de")));
  // Must hold before locked[0] is read. PIP/PBP is unread here, so 60 Hz locks MPRT and nothing
  // else.
  ASSERT_EQ(locked.size(), 1u);
  EXPECT_EQ(locked[0].reason, "vcpReasonRequiresRefreshRate75");
  EXPECT_EQ(locked[0].reasonText, lookupAppLocalizations(Locale("de")).vcpReasonRequiresRefreshRate75());
  // Without this check, a German text that merely repeated the English one would go unnoticed, as
  // the comparison above would still hold.
  EXPECT_NE(locked[0].reasonText, english().vcpReasonRequiresRefreshRate75());
}

TEST(LockedTargetsToJson, ShapeForScripts) {
  const std::vector<VcpLockedTarget> locked{
      {"vcp_0x12", "image_mode_locks_contrast", "vcpReasonRestrictedByImageMode", "Restricted by the current Image Mode"},
      {"vcp_0xEC.vcp_0xEC_S0", "pip_size_loc_needs_pip", "vcpReasonRequiresPipOn", "Available only when PIP is enabled"},
  };
  // Compares the serialized string, so the order of the keys and the absence of spaces are part of
  // what is checked.
  EXPECT_EQ(lockedTargetsToJson("VX27HN", locked).dump(),
            R"({"model":"VX27HN","locked":[)"
            R"({"target":"vcp_0x12","ruleId":"image_mode_locks_contrast","reason":"vcpReasonRestrictedByImageMode",)"
            R"("reasonText":"Restricted by the current Image Mode"},)"
            R"({"target":"vcp_0xEC.vcp_0xEC_S0","ruleId":"pip_size_loc_needs_pip","reason":"vcpReasonRequiresPipOn",)"
            R"("reasonText":"Available only when PIP is enabled"}]})");
  // With nothing locked, the "locked" array is still written, only empty.
  EXPECT_EQ(lockedTargetsToJson("VX27HN", {}).dump(), R"({"model":"VX27HN","locked":[]})");
}

}  // namespace
}  // namespace dravolin
