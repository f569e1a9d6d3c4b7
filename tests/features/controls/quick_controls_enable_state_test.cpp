/*
 * Pins two decisions behind the brightness and contrast sliders: which VCP codes a model's rules
 * make the controls watch and read, and whether each slider is locked, with which reason key. Both
 * tests walk tables whose rows name a model, which is turned into its spec and passed straight to
 * the function under test, so no cache, service or event loop takes part. A code absent from a
 * row's value map stands for one that has not been read yet.
 */
#include "features/controls/quick_controls_enable_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/monitors/specs/orravan_vcp_specs.h"
#include "features/monitors/specs/vcp_spec_registry.h"

namespace dravolin {
namespace {

// Throws for a model the registry lacks instead of falling back to the default table, so a
// misspelt row fails the test rather than checking the wrong rules.
const VcpSpec& specNamed(const std::string& model) {
  if (model == "default") return kDefaultVcpSpec();
  const auto* spec = findExactSpec("ORV", model);
  if (spec == nullptr) throw std::invalid_argument(model);
  return *spec;
}

TEST(QuickControlsCodesTest, WatchAndReadTheCodesEachModelsRulesNeed) {
  struct Case {
    const char* model;
    // The two sets are independent: 0x10 and 0x12 are in every row's `read` but in no row's
    // `watched`.
    std::set<int> watched;
    std::set<int> read;
  };
  const std::vector<Case> cases = {
      // Brightness and contrast only: image mode is watched but never read here.
      {"default", {0xDC}, {0x10, 0x12}},
      // Colour space 0x2C is both the HDR gate and a lock-table code, so it is read.
      {"KRE27FWM", {0x2C, 0xA5, 0xDC}, {0x10, 0x12, 0x2C}},
      {"VXE27HNB", {0x2C, 0xDC}, {0x10, 0x12, 0x2C}},
      // DCR entry, MPRT and colour space locks; the gate 0x2E is only watched.
      {"VX27HN", {0x2C, 0x2E, 0xD2, 0xDB, 0xDC}, {0x10, 0x12, 0x2C, 0xD2, 0xDB}},
      {"VX34HNT", {0x2C, 0x2E, 0xA5, 0xD2, 0xDB, 0xDC}, {0x10, 0x12, 0x2C, 0xD2, 0xDB}},
  };
  for (const auto& c : cases) {
    const auto codes = quickControlsCodes(specNamed(c.model));
    EXPECT_EQ(codes.watched, c.watched) << c.model;
    EXPECT_EQ(codes.readWhenMissing, c.read) << c.model;
  }
}

struct EnableCase {
  const char* what;
  const char* model;
  bool hdr;
  std::map<int, int> values;
  // The expected result, not the `hdr` input: KRE27FWM with `hdr` true but 0x2C at 1 gives false.
  bool hdrActive;
  std::optional<std::string> brightnessReason;  // none: enabled
  std::optional<std::string> contrastReason;
};

TEST(QuickControlsEnableStateTest, HdrLockAndRulesDecideEachSlider) {
  const std::string hdr = "vcpReasonHdrActive";
  // Some rows only tell something together. VX27HN with 0xD2 at 1 gives the DCR reason while `hdr`
  // is false and the HDR reason while it is true, although the gate 0x2E is unread in both, which
  // fixes that the HDR lock is decided ahead of the rules.
  const std::vector<EnableCase> cases = {
      {"nothing read yet never locks", "VX27HN", false, {}, false, std::nullopt, std::nullopt},
      {"default spec never takes the HDR lock", "default", true, {}, false, std::nullopt, std::nullopt},
      {"gate not read yet: HDR counts as active", "KRE27FWM", true, {}, true, hdr, hdr},
      {"gate at its value", "KRE27FWM", true, {{0x2C, 0}}, true, hdr, hdr},
      // ... and a colour space other than native then locks contrast through the rules.
      {"gate away from its value", "KRE27FWM", true, {{0x2C, 1}}, false, std::nullopt,
       "vcpReasonRequiresNativeColorSpace"},
      {"PIP on drops HDR", "VX34HNT", true, {{0xA5, 1}}, false, std::nullopt, std::nullopt},
      {"PBP on drops HDR", "VX34HNT", true, {{0xA5, 2}}, false, std::nullopt, std::nullopt},
      {"PIP/PBP off keeps HDR", "VX34HNT", true, {{0xA5, 0}}, true, hdr, hdr},
      {"HDR lock wins over rules", "VX27HN", true, {{0xD2, 1}}, true, hdr, hdr},
      {"Windows HDR off", "VX27HN", false, {{0x2E, 0}}, false, std::nullopt, std::nullopt},
      {"DCR on locks both", "VX27HN", false, {{0xD2, 1}}, false, "vcpReasonRestrictedByDcr", "vcpReasonRestrictedByDcr"},
      {"image mode 2 locks contrast only", "VX27HN", false, {{0xDC, 2}}, false, std::nullopt,
       "vcpReasonRestrictedByImageMode"},
      {"HDR image modes lock both", "VX27HN", false, {{0xDC, 33}}, false, "vcpReasonRestrictedByImageMode",
       "vcpReasonRestrictedByImageMode"},
      {"MPRT on locks both", "VX27HN", false, {{0xDB, 1}}, false, "vcpReasonRestrictedByMprt", "vcpReasonRestrictedByMprt"},
      {"non-native colour space locks contrast", "VX27HN", false, {{0x2C, 1}}, false, std::nullopt,
       "vcpReasonRequiresNativeColorSpace"},
      {"unwatched codes are unknown: KRE27FWM has no DCR", "KRE27FWM", false, {{0xD2, 1}}, false, std::nullopt,
       std::nullopt},
  };
  for (const auto& c : cases) {
    Monitor monitor;
    monitor.hdrEnabled = c.hdr;
    const auto state = resolveQuickControlsEnableState(monitor, specNamed(c.model), c.values);
    EXPECT_EQ(state.hdrActive, c.hdrActive) << c.what;
    // `enabled` is derived from the expected reason, so a slider locked without a reason fails
    // here, and so does an enabled one that still carries a reason.
    EXPECT_EQ(state.brightness.enabled, !c.brightnessReason) << c.what;
    EXPECT_EQ(state.brightness.reason, c.brightnessReason) << c.what;
    EXPECT_EQ(state.contrast.enabled, !c.contrastReason) << c.what;
    EXPECT_EQ(state.contrast.reason, c.contrastReason) << c.what;
  }
}

}  // namespace
}  // namespace dravolin
