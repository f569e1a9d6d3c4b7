/*
 * Resolves one monitor setting at a time against a model table and a small set of read values, and
 * checks whether it is enabled or which dependency rule locks it. A table row names a model, a
 * state and a target; specOf finds the model table, resolve builds a view of the state with the
 * table's traits, and the enable-state functions give the verdict. Rows share nothing, as the view
 * is built anew for each. The first test takes expected reasons from the live rule list, the
 * second pins some as literal keys, and the third covers the state before anything is read.
 */
#include "features/monitors/rules/vcp_entry_enable_state.h"

#include <gtest/gtest.h>

#include <string>

#include "features/monitors/rules/vcp_dependency_rules.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "vcp_view_fixture.h"

namespace dravolin {
namespace {

using testing::MonitorState;
using testing::viewOf;

// Throws on an unknown model, so a mistyped name in a row fails with a message instead of
// dereferencing null. The exception ends the running test, so later rows of that table are not
// checked.
const VcpSpec& specOf(const char* model) {
  const VcpSpec* spec = findExactSpec("ORV", model);
  if (spec == nullptr) throw std::logic_error(std::string("no model table for ") + model);
  return *spec;
}

// An entry, or a sub-field of a composite entry when `subField` is set.
struct Target {
  // Comes first so that a row can write just {0x18} for a whole entry and leave subField null.
  int code = 0;
  const char* subField = nullptr;
};

// Used for messages only: it names the target in the exception text and in failed expectations,
// and has no part in resolving.
std::string keyOf(const Target& target) {
  return target.subField != nullptr ? subFieldTargetKey(target.code, target.subField) : entryTargetKey(target.code);
}

// Resolves the target as the screens do: entries through the model table, sub-fields by code.
VcpEntryEnableState resolve(const VcpSpec& spec, const MonitorState& state, const Target& target) {
  // The traits travel inside the view. For a sub-field they are the only thing taken from the
  // model table, since that call gets just a code, the view and the sub-field id.
  const auto view = viewOf(state, spec.traits);
  // Returns before the table lookup below, so nothing here checks that the model has this
  // sub-field. A row must therefore name a code and an id that belong together.
  if (target.subField != nullptr) return resolveSubFieldEnableState(target.code, view, target.subField);
  const VcpSpecEntry* entry = spec.findEntry(target.code);
  // Keeps a setting the model does not have apart from one that is enabled; otherwise a wrong code
  // in a row would end in a null dereference.
  if (entry == nullptr) throw std::logic_error("the model has no entry " + keyOf(target));
  return resolveEntryEnableState(*entry, view);
}

// Searches the live rule list by id and returns the reason of the first match, so the scenario
// table need not repeat a reason key per row.
std::string reasonOfRule(const std::string& ruleId) {
  for (const auto& rule : kVcpDependencyRules()) {
    if (rule.id == ruleId) return rule.reason;
  }
  // An unknown id gives a text that names it, so a renamed rule shows up as a readable mismatch in
  // the expectation on the reason.
  return "no rule " + ruleId;
}

// State fields that a row leaves out keep their defaults: no values read, refresh rate 0 for
// unknown, HDR off. A code missing from values means "not read yet", which is different from a
// code read as 0.
struct Scenario {
  // Printed with a failed expectation; it is the only way to tell which row of the table failed.
  const char* name;
  const char* model;
  MonitorState state;
  Target target;
  const char* lockedBy;  // rule id, or null when the target stays enabled
};

// Rule order matters here. For KVM on KRE27FWM, 0xA5 = 0 with 0xEA = 15 fails both the PIP/PBP and
// the Type-C condition, and pip_pbp_needs_on is expected. With 0xA5 = 1 the first condition holds
// and kvm_needs_typec takes over. With 0xA5 unread, on KRE27JDN, the first rule is undecided and
// does not lock, so the second decides again.
TEST(ResolveEnableState, FirstFailingRuleLocksTheTarget) {
  // Many rows differ from a neighbour in one value or in the model alone. 0x14 = 5 locks the green
  // gain and 11 frees it; 60 Hz locks MPRT while 75 Hz, the inclusive limit, does not; 0x2C = 2
  // locks HDR10 on VXE27HNB but not on VX27HN. The last rows break several conditions at once, so
  // moving a rule in the list can change the id expected there: with 0x2C = 3 and 0xD2 = 1,
  // contrast must name the DCR rule, not the colour space one.
  const Scenario scenarios[] = {
      // Gains need colour temperature User Color.
      {"green gain, colour temperature Native", "VXE27HNB", {.values = {{0x14, 5}}}, {0x18}, "user_color_rgb"},
      {"green gain, User Color", "VXE27HNB", {.values = {{0x14, 11}}}, {0x18}, nullptr},
      // KVM: PIP/PBP on is checked before the source.
      {"KVM, PIP/PBP off", "KRE27FWM", {.values = {{0xA5, 0}, {0xEA, 15}}}, {0x21}, "pip_pbp_needs_on"},
      {"KVM, PIP/PBP off, Type-C source", "KRE27FWM", {.values = {{0xA5, 0}, {0xEA, 21}}}, {0x21}, "pip_pbp_needs_on"},
      {"KVM, PIP on, DisplayPort source", "KRE27FWM", {.values = {{0xA5, 1}, {0xEA, 15}}}, {0x21}, "kvm_needs_typec"},
      {"KVM, PIP/PBP unread, DisplayPort source", "KRE27JDN", {.values = {{0xEA, 15}}}, {0x21}, "kvm_needs_typec"},
      {"KVM, PBP on, Type-C source", "KRE27FWM", {.values = {{0xA5, 2}, {0xEA, 21}}}, {0x21}, nullptr},
      // The PIP/PBP composite and its sub-fields.
      {"PIP composite, PIP/PBP off", "VX34HNT", {.values = {{0xA5, 0}}}, {0xEC}, "pip_pbp_needs_on"},
      {"PIP size, PBP on", "VX34HNT", {.values = {{0xA5, 2}}}, {0xEC, "vcp_0xEC_S0"}, "pip_size_loc_needs_pip"},
      {"PIP location, PIP/PBP off", "KRE27FWM", {.values = {{0xA5, 0}}}, {0xEC, "vcp_0xEC_S1"}, "pip_size_loc_needs_pip"},
      {"PIP location, PIP on", "KRE27FWM", {.values = {{0xA5, 1}}}, {0xEC, "vcp_0xEC_S1"}, nullptr},
      {"PBP size, PIP on", "KRE27FWM", {.values = {{0xA5, 1}}}, {0xEC, "vcp_0xEC_S2"}, "pbp_size_needs_pbp"},
      {"PBP size, PBP on", "KRE27JDN", {.values = {{0xA5, 2}}}, {0xEC, "vcp_0xEC_S2"}, nullptr},
      {"static screen sub-field has no rule", "KRE27FWM", {.values = {{0xA5, 0}, {0xE3, 0}}}, {0xE3, "vcp_0xE3_S1"},
       nullptr},
      // Image-mode lock rows, per model.
      {"contrast, sRGB mode, VX27HN", "VX27HN", {.values = {{0xDC, 2}}}, {0x12}, "image_mode_locks_contrast"},
      {"contrast, image mode unread", "VX27HN", {}, {0x12}, nullptr},
      {"hue red, sRGB mode", "VX34HNT", {.values = {{0xDC, 2}}}, {0x9B}, "image_mode_locks_hue_red"},
      {"low blue light, FPS mode", "VXE27HNB", {.values = {{0xDC, 1}}}, {0x24}, "image_mode_locks_low_blue_light"},
      {"low blue light, ECO mode", "KRE27JDN", {.values = {{0xDC, 8}}}, {0x24}, "image_mode_locks_low_blue_light"},
      {"low blue light, Standard mode", "KRE27JDN", {.values = {{0xDC, 0}}}, {0x24}, nullptr},
      {"contrast, FPS mode, no row", "VXE27HNB", {.values = {{0xDC, 1}}}, {0x12}, nullptr},
      {"aspect ratio, User mode", "KRE27FWM", {.values = {{0xDC, 16}}}, {0x86}, "image_mode_locks_aspect_ratio"},
      // HDR image modes.
      {"brightness, HDR mode", "VXE27HNB", {.values = {{0xDC, 38}}}, {0x10},
       "image_mode_blocks_picture_dark_boost_hdr400"},
      {"low blue light, HDR Movie mode", "VXE27HNB", {.values = {{0xDC, 34}}}, {0x24},
       "image_mode_blocks_picture_dark_boost_hdr400"},
      {"RGB range, HDR Game mode", "VX27HN", {.values = {{0xDC, 33}}}, {0x23},
       "image_mode_blocks_picture_dark_boost_hdr400"},
      {"HDR10 itself, HDR mode", "VXE27HNB", {.values = {{0xDC, 38}}}, {0x2E}, nullptr},
      // Single-code conditions.
      {"anti-flicker, FreeSync off", "KRE27JDN", {.values = {{0xF4, 0}}}, {0xED}, "anti_flicker_needs_freesync"},
      {"DisplayPort 1.2, HDMI input", "KRE27FWM", {.values = {{0x60, 17}}}, {0x2F}, "dp12_needs_dp_input_source"},
      {"DisplayPort 1.2, DP-2 input", "KRE27FWM", {.values = {{0x60, 16}}}, {0x2F}, nullptr},
      {"DSC, DisplayPort 1.2 on", "KRE27FWM", {.values = {{0x2F, 1}}}, {0xF8}, "dsc_blocked_by_dp12_on"},
      {"DSC, DisplayPort 1.2 off", "KRE27FWM", {.values = {{0x2F, 0}}}, {0xF8}, nullptr},
      // Refresh rate.
      {"MPRT at 60 Hz", "VX27HN", {.refreshRate = 60}, {0xDB}, "mprt_needs_75hz"},
      {"MPRT, refresh rate unknown", "VX27HN", {.refreshRate = 0}, {0xDB}, nullptr},
      {"MPRT at 75 Hz", "VX27HN", {.refreshRate = 75}, {0xDB}, nullptr},
      // FreeSync and size simulation.
      {"aspect ratio, FreeSync on", "KRE27FWM", {.values = {{0xF4, 1}}}, {0x86}, "freesync_locks_aspect_ratio"},
      {"BFI, FreeSync on", "KRE27FWM", {.values = {{0xF4, 1}}, .refreshRate = 144}, {0xDB}, "freesync_locks_bfi"},
      {"MPRT, FreeSync on, no row", "VX34HNT", {.values = {{0xF4, 1}}, .refreshRate = 144}, {0xDB}, nullptr},
      {"aspect ratio, size simulation 24.5", "VX34HNT", {.values = {{0x85, 1}}}, {0x86},
       "size_simulation_blocks_aspect_ratio"},
      {"aspect ratio, size simulation Full", "VX34HNT", {.values = {{0x85, 0}}}, {0x86}, nullptr},
      // Mutual exclusion of aim point and sniper scope.
      {"aim point, sniper scope 2X", "VX34HNT", {.values = {{0xF1, 2}}}, {0xF0}, "mutual_exclusion_aim_point"},
      {"aim point, sniper scope off", "VX34HNT", {.values = {{0xF1, 0}}}, {0xF0}, nullptr},
      {"aim point, sniper scope unread", "VX34HNT", {}, {0xF0}, nullptr},
      {"sniper scope, aim point mode 1", "VX34HNT", {.values = {{0xF0, 1}}}, {0xF1}, "mutual_exclusion_sniper_scope"},
      {"aim point, model without exclusion", "KRE27FWM", {.values = {{0xF1, 3}}}, {0xF0}, nullptr},
      // DCR and MPRT.
      {"brightness, DCR on", "VX27HN", {.values = {{0xD2, 1}}}, {0x10}, "dcr_blocks_brightness_contrast"},
      {"brightness, MPRT on", "VX27HN", {.values = {{0xD2, 0}, {0xDB, 1}}}, {0x10}, "mprt_locks_brightness"},
      {"DCR, MPRT on", "VX34HNT", {.values = {{0xDB, 1}}}, {0xD2}, "mprt_locks_dcr"},
      {"size simulation, MPRT on", "VX34HNT", {.values = {{0xDB, 1}}}, {0x85}, "mprt_locks_size_simulation"},
      // Colour space and low blue light.
      {"HDR10, colour space sRGB", "VXE27HNB", {.values = {{0x2C, 2}}}, {0x2E}, "color_space_locks_hdr10"},
      {"HDR10, colour space sRGB, no row", "VX27HN", {.values = {{0x2C, 2}}}, {0x2E}, nullptr},
      {"saturation yellow, colour space sRGB", "VX27HN", {.values = {{0x2C, 2}}}, {0x5A},
       "color_space_locks_saturation_yellow"},
      {"gamma, colour space Native", "KRE27FWM", {.values = {{0x2C, 0}}}, {0x72}, nullptr},
      {"colour temperature, low blue light 3", "VX27HN", {.values = {{0x24, 3}}}, {0x14},
       "low_blue_light_locks_color_temperature"},
      {"colour temperature, low blue light 0", "VX27HN", {.values = {{0x24, 0}}}, {0x14}, nullptr},
      // Windows HDR.
      {"MPRT, HDR on", "VX27HN", {.refreshRate = 144, .hdr = true}, {0xDB}, "hdr_locks_mprt"},
      {"MPRT, HDR on, gate rules HDR out", "VX27HN", {.values = {{0x2E, 1}}, .refreshRate = 144, .hdr = true},
       {0xDB}, nullptr},
      {"MPRT, HDR on, PIP on", "VX34HNT", {.values = {{0xA5, 1}}, .refreshRate = 144, .hdr = true}, {0xDB}, nullptr},
      {"BFI, HDR on, not HDR-locked", "KRE27FWM", {.refreshRate = 144, .hdr = true}, {0xDB}, nullptr},
      // DSC and anti-flicker.
      {"anti-flicker, DSC off", "VXE27HNB", {.values = {{0xF4, 1}, {0xF8, 0}}}, {0xED}, "dsc_locks_anti_flicker"},
      {"anti-flicker, DSC off, no row", "KRE27FWM", {.values = {{0xF4, 1}, {0xF8, 0}}}, {0xED}, nullptr},
      // Several rules lock at once: the first in list order gives the reason.
      {"brightness, HDR mode and DCR and MPRT", "VX27HN", {.values = {{0xDC, 38}, {0xD2, 1}, {0xDB, 1}}}, {0x10},
       "image_mode_blocks_picture_dark_boost_hdr400"},
      {"contrast, sRGB mode and colour space and DCR", "VX27HN",
       {.values = {{0xDC, 2}, {0x2C, 3}, {0xD2, 1}}}, {0x12}, "image_mode_locks_contrast"},
      {"contrast, colour space and DCR", "VX27HN", {.values = {{0xDC, 0}, {0x2C, 3}, {0xD2, 1}}}, {0x12},
       "dcr_blocks_brightness_contrast"},
  };
  for (const auto& s : scenarios) {
    // An exception from specOf or resolve leaves the loop, while a failed EXPECT lets the
    // remaining rows run.
    const auto state = resolve(specOf(s.model), s.state, s.target);
    // A null lockedBy has to be handled first, because the other branch uses it as a string.
    if (s.lockedBy == nullptr) {
      // Compares the whole state with the enabled constant instead of testing the flag alone.
      // ruleId is optional, so value_or supplies "?" when the states differ without a rule being
      // named.
      EXPECT_EQ(state, kVcpEntryEnabled) << s.name << ": locked by " << state.ruleId.value_or("?");
    } else {
      EXPECT_FALSE(state.enabled) << s.name;
      EXPECT_EQ(state.ruleId, s.lockedBy) << s.name;
      // Shows that the reported reason belongs to the rule that locked the target. Both sides come
      // from the rule list, so a changed reason key would pass here; ReasonsOfTheNamedCases holds
      // the literal keys that would catch it.
      EXPECT_EQ(state.reason, reasonOfRule(s.lockedBy)) << s.name;
    }
  }
}

// Spells out the complete result for a few targets, reason key included, so that changing the
// reason of one of these rules fails even though its id stays the same.
TEST(ResolveEnableState, ReasonsOfTheNamedCases) {
  const struct {
    const char* model;
    MonitorState state;
    Target target;
    // Filled by position in the rows: enabled flag, reason key, rule id. The last two are both
    // given as strings, so swapping them would still compile.
    VcpEntryEnableState expected;
  } cases[] = {
      {"VXE27HNB", {.values = {{0x14, 5}}}, {0x18}, {false, "vcpReasonRequiresUserColor", "user_color_rgb"}},
      {"KRE27FWM", {.values = {{0xA5, 0}, {0xEA, 15}}}, {0x21},
       {false, "vcpReasonRequiresPipPbpOn", "pip_pbp_needs_on"}},
      {"VX34HNT", {.values = {{0xF1, 1}}}, {0xF0},
       {false, "vcpReasonRequiresSniperScopeOff", "mutual_exclusion_aim_point"}},
      {"VX34HNT", {.values = {{0xF0, 5}}}, {0xF1},
       {false, "vcpReasonRequiresAimPointOff", "mutual_exclusion_sniper_scope"}},
      {"VX27HN", {.refreshRate = 60}, {0xDB}, {false, "vcpReasonRequiresRefreshRate75", "mprt_needs_75hz"}},
      {"VX27HN", {.values = {{0xDC, 2}}}, {0x12},
       {false, "vcpReasonRestrictedByImageMode", "image_mode_locks_contrast"}},
      {"KRE27FWM", {.values = {{0xA5, 2}}}, {0xEC, "vcp_0xEC_S0"},
       {false, "vcpReasonRequiresPipOn", "pip_size_loc_needs_pip"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolve(specOf(c.model), c.state, c.target), c.expected) << c.model << " " << keyOf(c.target);
  }
}

// A freshly opened tab: nothing read, refresh rate unknown, HDR off. Every rule is undecided or
// passes, so every entry and sub-field of every model is enabled.
TEST(ResolveEnableState, NothingIsLockedBeforeValuesArrive) {
  // Gathers pointers to the registry's tables so that the default table can go through the same
  // loop without copying any table.
  std::vector<const VcpSpec*> specs(kVcpSpecRegistry().begin(), kVcpSpecRegistry().end());
  specs.push_back(&kDefaultVcpSpec());
  // Five tables from the registry plus the default one. The count keeps the loops below from
  // passing with nothing to check, and has to be raised when a model is added.
  ASSERT_EQ(specs.size(), 6u);
  for (const VcpSpec* spec : specs) {
    // The empty state is the same for the whole test, but the traits differ by model, so the view
    // is built once per table.
    const auto view = viewOf({}, spec->traits);
    for (const auto& entry : spec->entries) {
      EXPECT_EQ(resolveEntryEnableState(*entry, view), kVcpEntryEnabled) << entry->id;
      // Gives null for entries that are not composites; those have no sub-fields and are done
      // after the check above.
      const auto* composite = vcpEntryAs<CompositeVcpEntry>(*entry);
      if (composite == nullptr) continue;
      for (const auto& subField : composite->subFields) {
        // Sub-fields are locked by rules of their own, so an enabled composite says nothing about
        // them. They are addressed by the parent's code together with their own id.
        EXPECT_EQ(resolveSubFieldEnableState(entry->code, view, subField->id), kVcpEntryEnabled) << subField->id;
      }
    }
  }
}

}  // namespace
}  // namespace dravolin
