// The model tables held against a second, independent transcription of the catalogue: every
// entry of every model must be described by exactly one row below, and every row must be
// present in each model it names. A slip in a code, value, label, id, mask or model list fails.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_spec.h"
#include "model_specs_fixture.h"

namespace dravolin {
namespace {

using namespace std::chrono_literals;
using testing::allModelSpecs;
using testing::modelSpec;

const std::set<std::string> kAll{"VXE27HNB", "VX27HN", "VX34HNT", "KRE27JDN", "KRE27FWM"};
const std::set<std::string> kVxe{"VXE27HNB"};
const std::set<std::string> kVx27{"VX27HN"};
const std::set<std::string> kVx34{"VX34HNT"};
const std::set<std::string> kJdn{"KRE27JDN"};
const std::set<std::string> kFwm{"KRE27FWM"};
const std::set<std::string> kVxBoth{"VX27HN", "VX34HNT"};
const std::set<std::string> kKreBoth{"KRE27JDN", "KRE27FWM"};
const std::set<std::string> kOled{"VXE27HNB", "KRE27JDN", "KRE27FWM"};  // the three OLED models
const std::set<std::string> kPip{"VX34HNT", "KRE27JDN", "KRE27FWM"};

std::string hex(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
  return text;
}

std::string describeNames(const std::vector<VcpName>& names) {
  std::string text;
  for (const VcpName& name : names) text += (text.empty() ? "" : " / ") + name.text;
  return text;
}

// "v label" per option; an id that is not "opt_" + position is shown in brackets.
std::string describeOptions(const std::vector<VcpOption>& options) {
  std::string text;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const VcpOption& option = options[i];
    if (i > 0) text += ", ";
    text += std::to_string(option.value) + " " + option.label;
    if (option.hidden) text += " (hidden)";
    if (option.id != "opt_" + std::to_string(i)) text += " [" + option.id + "]";
  }
  return text;
}

std::string describeRange(int min, int max, int step) {
  return std::to_string(min) + ".." + std::to_string(max) + " step " + std::to_string(step);
}

std::string describe(const VcpSpecEntry& entry) {
  std::string text = describeNames(entry.names) + ": ";
  if (entry.writeOnly) text += "write-only ";
  if (const auto* continuous = vcpEntryAs<ContinuousVcpEntry>(entry)) {
    return text + describeRange(continuous->min, continuous->max, continuous->step);
  }
  if (const auto* options = vcpEntryAs<NonContinuousVcpEntry>(entry)) return text + describeOptions(options->options);
  if (const auto* procedure = vcpEntryAs<ProcedureVcpEntry>(entry)) {
    text += "procedure " + entry.id + " reads";
    for (int code : procedure->readCodes()) text += " " + hex(code);
    return text + (procedure->refreshOnOpen ? " refreshOnOpen" : "");
  }
  const auto* composite = vcpEntryAs<CompositeVcpEntry>(entry);
  text += "composite";
  for (const CompositeSubFieldPtr& subField : composite->subFields) {
    text += (subField == composite->subFields.front() ? " " : "; ") + subField->id + " " +
            describeNames(subField->names) + " &" + hex(subFieldMask(*subField)) + ">>" +
            std::to_string(subFieldShift(*subField)) + ": ";
    if (const auto* range = subFieldAs<CompositeContinuousSubField>(*subField)) {
      text += describeRange(range->min, range->max, range->step);
    } else {
      text += describeOptions(subFieldAs<CompositeNonContinuousSubField>(*subField)->options);
    }
  }
  return text;
}

struct CatalogueRow {
  int code;
  std::string description;
  std::set<std::string> models;
};

const std::string kLanguages =
    "2 English, 9 Русский, 4 Deutsch, 3 Français, 10 Español, 5 Italiano, 20 Nederlands, 22 Suomi, 8 Português, "
    "14 Brazil, 30 Polski, 18 Čeština, 26 Magyar, 15 Български, 16 Română, 17 Hrvatski, 19 ไทย, "
    "21 Bahasa Indonesia, 6 日本語, 1 繁體中文";
const std::string kLanguagesBrazil =
    "2 English, 9 Русский, 4 Deutsch, 3 Français, 10 Español, 5 Italiano, 20 Nederlands, 22 Suomi, 8 Português, "
    "14 Português (Brazil), 30 Polski, 18 Čeština, 26 Magyar, 15 Български, 16 Română, 17 Hrvatski, 19 ไทย, "
    "21 Bahasa Indonesia, 6 日本語, 1 繁體中文, 36 Українська";
const std::string kCommonImageModes =
    "0 Standard, 1 FPS Game, 4 RTS Game, 5 MOBA Game, 3 Movie, 14 Internet, 2 sRGB, 8 ECO, 16 User";

const std::vector<CatalogueRow>& catalogue() {
  static const std::vector<CatalogueRow> rows{
      // Gaming
      {0xF0, "Aim Point: 0 Off, 1 Mode 1, 2 Mode 2, 3 Mode 3, 4 Mode 4, 5 Mode 5", kAll},
      {0xF1, "Sniper Scope: 0 Off, 1 1.5X Zoom, 2 2X Zoom, 3 4X Zoom", {"VXE27HNB", "VX34HNT", "KRE27JDN", "KRE27FWM"}},
      {0xF3, "Refresh Rate Num: 0 Off, 1 Left Top, 2 Right Top, 3 Left Bottom, 4 Right Bottom", kAll},
      {0xF4, "FreeSync Premium / Adaptive-Sync: 0 Off, 1 On", {"VXE27HNB", "VX27HN", "VX34HNT"}},
      {0xF4, "FreeSync Premium Pro / Adaptive-Sync: 0 Off, 1 On", kKreBoth},
      {0xDB, "MPRT: 0 Off, 1 On", kVxBoth},
      {0xDB, "BFI: 0 Off, 1 On", kFwm},
      {0xED, "Anti-Flicker: 0 Off, 1 On", kVxe},
      {0xED, "Anti-Flicker: 0 Off, 1 Middle, 2 High", kKreBoth},
      {0xF5, "Dark Boost: 0..10 step 1", kAll},
      {0xF8, "DSC: 0 Off, 1 On", kOled},
      {0x85, "Size Simulation: 0 Full, 1 24.5\"", kOled},
      {0x85, "Size Simulation: 0 Full, 1 24.5\", 2 27\"", kVx34},
      {0x86, "Aspect Ratio: 2 4:3, 3 5:4, 4 16:9, 5 16:10", {"VXE27HNB", "VX27HN", "KRE27JDN", "KRE27FWM"}},
      {0x86, "Aspect Ratio: 2 4:3, 3 5:4, 4 16:9, 5 16:10, 6 21:9", kVx34},
      {0xD9, "OD: 0 Off, 1 Normal, 2 Extreme", kVxBoth},
      {0xF9, "Lighting: 0 Off, 1 On", kJdn},
      {0xF9, "Lighting: 0 All Light Off, 1 All Light On, 6 Logo Light Only, 10 Stripe Light Only", kFwm},
      {0xFA, "Light Mode: 4 Static, 2 Scroll, 3 Breathe", kJdn},
      {0xFA, "Light Mode: 1 Meridian Pulse, 4 Static, 2 Scroll, 3 Breathe", kFwm},
      {0xFB, "Light Color: 2 Mixed, 3 Red, 4 Green, 5 Blue", kJdn},
      {0xFB, "Light Color: 1 Meridian, 2 Mixed, 3 Red, 4 Green, 5 Blue", kFwm},
      // Picture
      {0x10, "Brightness: 0..100 step 1", kAll},
      {0x12, "Contrast: 0..100 step 1", kAll},
      {0x87, "Sharpness: 0..100 step 25", kOled},
      {0x87, "Sharpness: 0..100 step 5", kVxBoth},
      {0xD2, "DCR: 0 Off, 1 On", kVxBoth},
      {0xDE, "Peak Brightness: 0 Low, 1 High", kOled},
      {0x2E, "HDR10: 0 Auto, 1 Off", {"VXE27HNB", "VX27HN", "KRE27JDN", "KRE27FWM"}},
      {0x2E, "HDR400: 0 Auto, 1 Off", kVx34},
      {0x2C, "Color Space: 2 sRGB, 3 Adobe RGB, 4 DCI-P3, 0 Native", kOled},
      {0x2C, "Color Space: 2 sRGB, 3 Adobe RGB, 4 DCI-P3, 5 BT-2020, 0 Native", kVxBoth},
      {0x14, "Color Temperature: 8 Cooler, 6 Cool, 5 Native, 4 Warm, 11 User Color", kOled},
      {0x14, "Color Temperature: 8 Cold, 6 Cool, 5 Native, 4 Warm, 11 User Color", kVxBoth},
      {0x16, "Red: 0..100 step 1", kAll},
      {0x18, "Green: 0..100 step 1", kAll},
      {0x1A, "Blue: 0..100 step 1", kAll},
      {0x9B, "Red: 0..100 step 1", kAll},
      {0x9D, "Green: 0..100 step 1", kAll},
      {0x9F, "Blue: 0..100 step 1", kAll},
      {0x9E, "Cyan: 0..100 step 1", kAll},
      {0xA0, "Magenta: 0..100 step 1", kAll},
      {0x9C, "Yellow: 0..100 step 1", kAll},
      {0x59, "Red: 0..100 step 1", kAll},
      {0x5B, "Green: 0..100 step 1", kAll},
      {0x5D, "Blue: 0..100 step 1", kAll},
      {0x5C, "Cyan: 0..100 step 1", kAll},
      {0x5E, "Magenta: 0..100 step 1", kAll},
      {0x5A, "Yellow: 0..100 step 1", kAll},
      {0x72, "Gamma: 80 1.8, 100 2.0, 120 2.2, 140 2.4, 160 2.6", kAll},
      {0x24, "Low Blue Light: 0..100 step 1", kOled},
      {0x24, "Low Blue Light: 0..10 step 1", kVxBoth},
      {0x23, "RGB Range: 0 Auto, 1 Full, 2 Limited", kAll},
      // PIP/PBP
      {0xA5, "PIP/PBP: 0 Off, 1 PIP On, 2 PBP On", kPip},
      {0xEA, "PIP/PBP Source: 17 HDMI-1, 18 HDMI-2, 15 DisplayPort-1", kVx34},
      {0xEA, "PIP/PBP Source: 17 HDMI-1, 18 HDMI-2, 15 DisplayPort-1, 16 DisplayPort-2, 21 Type-C", kKreBoth},
      {0xEC,
       "PIP size & position & PBP size: composite vcp_0xEC_S0 PIP Size &0xF>>0: 0 Small, 1 Medium, 2 Large; "
       "vcp_0xEC_S1 Location &0xF0>>4: 0 Left Top, 1 Right Top, 2 Left Bottom, 4 Right Bottom; "
       "vcp_0xEC_S2 PBP Size &0xF00>>8: 0 Full, 1 Aspect",
       kPip},
      {0xF6, "Display Switch: write-only 0 Swap", kPip},
      {0xE0, "PIP/PBP Audio Switch: 1 HDMI-1, 2 HDMI-2, 3 DisplayPort-1", kVx34},
      {0xE0, "PIP/PBP Audio Switch: 1 HDMI-1, 2 HDMI-2, 3 DisplayPort-1, 4 DisplayPort-2, 5 Type-C", kKreBoth},
      {0x21, "KVM: 0 Auto, 1 KVM (USB-B), 2 KVM (USB-C)", kKreBoth},
      // OLED care
      {0x27, "Protect Notice: 0 Off, 1 4hrs Usage, 2 8hrs Usage, 3 16hrs Usage", kOled},
      {0xE1, "Pixel Refresh: write-only 0 Standby (hidden), 1 Execute", kOled},
      {0xE2, "Pixel Shift: 1 Slow, 2 Normal, 3 Fast", {"VXE27HNB", "KRE27FWM"}},
      {0xE2, "Pixel Shift: 1 Type1, 2 Type2", kJdn},
      {0xE3,
       "Static Screen Detection: composite vcp_0xE3_S0 Static Screen Detection &0x1>>0: 0 Off, 1 On; "
       "vcp_0xE3_S1 Starting in &0x2>>1: 0 50 sec, 1 100 sec; "
       "vcp_0xE3_S2 Time Required &0x10>>4: 0 120 sec, 1 240 sec; "
       "vcp_0xE3_S3 Reducing Level &0x700>>8: 1..7 step 1",
       {"VXE27HNB", "KRE27FWM"}},
      {0xE4, "Multi Logo Detection: 0..4 step 1", {"VXE27HNB", "KRE27FWM"}},
      {0xE4, "Multi Logo Detection: 0 Off, 1 On", kJdn},
      {0xE5, "Taskbar Detection: 0..4 step 1", {"VXE27HNB", "KRE27FWM"}},
      {0xE7, "Boundary Detection: 0..4 step 1", {"VXE27HNB", "KRE27FWM"}},
      {0x33, "OLED Usage Info: procedure vcp_oled_usage_info reads 0x33 0x34 refreshOnOpen", kOled},
      // System
      {0xCC, "Language: " + kLanguages, kOled},
      {0xCC, "Language: " + kLanguagesBrazil, kVxBoth},
      {0x62, "Volume: 0..100 step 1", kAll},
      {0x8D, "Mute: 2 Off, 1 On", kAll},
      {0x1D, "OSD Timeout: 1 5, 2 15, 3 30, 4 60", kAll},
      {0x2D, "OSD Transparency: 0 Off, 1 On", kAll},
      {0xF2, "Power Indicator: 0 Off, 1 On", kAll},
      {0x2B, "Shutdown Timer: 0 Off, 1 30 Minutes, 2 45 Minutes, 3 60 Minutes, 4 120 Minutes",
       {"VXE27HNB", "VX27HN", "VX34HNT"}},
      {0x2B, "Shutdown Timer: 0 Off, 1 30 Minutes, 2 60 Minutes, 4 120 Minutes", kKreBoth},
      {0xF7, "DFR Mode: 0 Off, 1 On", kVx34},
      {0x2F, "DisplayPort 1.2: 0 Off, 1 On", kOled},
      {0x2F, "DisplayPort: 0 1.4, 1 1.2", kVxBoth},
      {0x31, "Type-C Bandwidth: 0 USB 3.2, 1 USB 2.0", kKreBoth},
      {0xAC, "H.Frequency: procedure vcp_0xAC reads 0xAC", kAll},
      {0xAE, "V.Frequency: procedure vcp_0xAE reads 0xAE", kAll},
      {0xAD, "Pixel Clock: procedure vcp_0xAD reads 0xAD", kVxBoth},
      {0x04, "Factory Reset: write-only 1 Reset", kAll},
      {0xD6, "Power mode: 5 Off, 1 On", kAll},
      // In no tab; 0x42 and 0xDC option ids follow the full lists.
      {0x42, "Reset: write-only 1 Picture, 3 OLED Care [opt_2], 5 Gaming [opt_3]", kVxe},
      {0x42, "Reset: write-only 1 Picture, 5 Gaming [opt_3]", kVx27},
      {0x42, "Reset: write-only 1 Picture, 2 PIP/PBP, 5 Gaming [opt_3]", kVx34},
      {0x42, "Reset: write-only 1 Picture, 2 PIP/PBP, 3 OLED Care, 5 Gaming", kKreBoth},
      {0xDC, "Image Mode: " + kCommonImageModes + ", 38 HDR, 34 HDR Movie, 33 HDR Game", kVxe},
      {0xDC, "Image Mode: " + kCommonImageModes + ", 38 HDR Normal, 33 HDR Game [opt_11]", kVx27},
      {0xDC, "Image Mode: " + kCommonImageModes + ", 38 HDR400, 33 HDR Game [opt_11]", kVx34},
      {0xDC, "Image Mode: " + kCommonImageModes + ", 38 HDR400 True Black, 34 HDR400 Movie, 33 HDR400 Game",
       kKreBoth},
      {0x60, "Input Select: 17 HDMI-1, 18 HDMI-2, 15 DisplayPort-1, 16 DisplayPort-2", kVxe},
      {0x60, "Input Select: 17 HDMI-1, 18 HDMI-2, 15 DisplayPort-1", kVxBoth},
      {0x60, "Input Select: 17 HDMI-1, 18 HDMI-2, 15 DisplayPort-1, 16 DisplayPort-2, 21 Type-C", kKreBoth},
  };
  return rows;
}

TEST(VcpSpecTables, EveryEntryMatchesItsCatalogueRow) {
  for (const auto& [model, spec] : allModelSpecs()) {
    for (const VcpEntryPtr& entry : spec->entries) {
      std::vector<const CatalogueRow*> rows;
      for (const CatalogueRow& row : catalogue()) {
        if (row.code == entry->code && row.models.contains(model)) rows.push_back(&row);
      }
      ASSERT_EQ(rows.size(), 1u) << model << " " << hex(entry->code);
      EXPECT_EQ(describe(*entry), rows.front()->description) << model << " " << hex(entry->code);
    }
  }
}

TEST(VcpSpecTables, EveryCatalogueRowIsInEachModelItNames) {
  for (const CatalogueRow& row : catalogue()) {
    for (const std::string& model : row.models) {
      const VcpSpecEntry* entry = modelSpec(model).findEntry(row.code);
      ASSERT_NE(entry, nullptr) << model << " lacks " << hex(row.code);
      EXPECT_EQ(describe(*entry), row.description) << model;
    }
  }
}

TEST(VcpSpecTables, EachCodeAppearsOncePerModel) {
  for (const auto& [model, spec] : allModelSpecs()) {
    std::set<int> seen;
    for (const VcpEntryPtr& entry : spec->entries) EXPECT_TRUE(seen.insert(entry->code).second) << model << " " << hex(entry->code);
  }
}

// Codes per tab in display order, and the codes in no tab, as the per-model summary lists them.
struct ModelLayout {
  std::string model;
  std::vector<int> gaming, picture, pipPbp, oledCare, system, noTab;
};

std::vector<int> pictureExcept(int missing) {
  std::vector<int> codes{0x10, 0x12, 0x87, 0xD2, 0xDE, 0x2E, 0x2C, 0x14, 0x16, 0x18, 0x1A, 0x9B, 0x9D,
                         0x9F, 0x9E, 0xA0, 0x9C, 0x59, 0x5B, 0x5D, 0x5C, 0x5E, 0x5A, 0x72, 0x24, 0x23};
  std::erase(codes, missing);
  return codes;
}

void PrintTo(const ModelLayout& layout, std::ostream* os) { *os << layout.model; }

class VcpSpecLayout : public ::testing::TestWithParam<ModelLayout> {};

std::vector<int> codesInTab(const VcpSpec& spec, HomeTab tab) {
  std::vector<int> codes;
  for (const VcpEntryPtr& entry : spec.entries) {
    if (vcpCodesForTab(tab).contains(entry->code)) codes.push_back(entry->code);
  }
  return codes;
}

TEST_P(VcpSpecLayout, TabsHoldTheModelsCodesInDisplayOrder) {
  const ModelLayout& layout = GetParam();
  const VcpSpec& spec = modelSpec(layout.model);
  EXPECT_EQ(codesInTab(spec, HomeTab::gaming), layout.gaming);
  EXPECT_EQ(codesInTab(spec, HomeTab::picture), layout.picture);
  EXPECT_EQ(codesInTab(spec, HomeTab::pipPbp), layout.pipPbp);
  EXPECT_EQ(codesInTab(spec, HomeTab::oledCare), layout.oledCare);
  EXPECT_EQ(codesInTab(spec, HomeTab::system), layout.system);
  std::vector<int> noTab;
  for (const VcpEntryPtr& entry : spec.entries) {
    if (!homeTabForCode(entry->code)) noTab.push_back(entry->code);
  }
  EXPECT_EQ(noTab, layout.noTab);
  EXPECT_TRUE(spec.osdTabsEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Models, VcpSpecLayout,
    ::testing::Values(
        ModelLayout{"VXE27HNB",
                    {0xF0, 0xF1, 0xF3, 0xF4, 0xED, 0xF5, 0xF8, 0x85, 0x86},
                    pictureExcept(0xD2),
                    {},
                    {0x27, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE7, 0x33},
                    {0xCC, 0x62, 0x8D, 0x1D, 0x2D, 0xF2, 0x2B, 0x2F, 0xAC, 0xAE, 0x04, 0xD6},
                    {0x42, 0xDC, 0x60}},
        ModelLayout{"VX27HN",
                    {0xF0, 0xF3, 0xF4, 0xDB, 0xF5, 0x86, 0xD9},
                    pictureExcept(0xDE),
                    {},
                    {},
                    {0xCC, 0x62, 0x8D, 0x1D, 0x2D, 0xF2, 0x2B, 0x2F, 0xAC, 0xAE, 0xAD, 0x04, 0xD6},
                    {0x42, 0xDC, 0x60}},
        ModelLayout{"VX34HNT",
                    {0xF0, 0xF1, 0xF3, 0xF4, 0xDB, 0xF5, 0x85, 0x86, 0xD9},
                    pictureExcept(0xDE),
                    {0xA5, 0xEA, 0xEC, 0xF6, 0xE0},
                    {},
                    {0xCC, 0x62, 0x8D, 0x1D, 0x2D, 0xF2, 0x2B, 0xF7, 0x2F, 0xAC, 0xAE, 0xAD, 0x04, 0xD6},
                    {0x42, 0xDC, 0x60}},
        ModelLayout{"KRE27JDN",
                    {0xF0, 0xF1, 0xF3, 0xF4, 0xED, 0xF5, 0xF8, 0x85, 0x86, 0xF9, 0xFA, 0xFB},
                    pictureExcept(0xD2),
                    {0xA5, 0xEA, 0xEC, 0xF6, 0xE0, 0x21},
                    {0x27, 0xE1, 0xE2, 0xE4, 0x33},
                    {0xCC, 0x62, 0x8D, 0x1D, 0x2D, 0xF2, 0x2B, 0x2F, 0x31, 0xAC, 0xAE, 0x04, 0xD6},
                    {0x42, 0xDC, 0x60}},
        ModelLayout{"KRE27FWM",
                    {0xF0, 0xF1, 0xF3, 0xF4, 0xDB, 0xED, 0xF5, 0xF8, 0x85, 0x86, 0xF9, 0xFA, 0xFB},
                    pictureExcept(0xD2),
                    {0xA5, 0xEA, 0xEC, 0xF6, 0xE0, 0x21},
                    {0x27, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE7, 0x33},
                    {0xCC, 0x62, 0x8D, 0x1D, 0x2D, 0xF2, 0x2B, 0x2F, 0x31, 0xAC, 0xAE, 0x04, 0xD6},
                    {0x42, 0xDC, 0x60}}),
    [](const ::testing::TestParamInfo<ModelLayout>& paramInfo) { return paramInfo.param.model; });

// ---- Traits and lock tables ------------------------------------------------------------------

const std::set<int> kHueAndSaturation{0x9B, 0x9D, 0x9F, 0x9E, 0xA0, 0x9C, 0x59, 0x5B, 0x5D, 0x5C, 0x5E, 0x5A};

std::set<int> plusSixAxis(std::set<int> codes) {
  codes.insert(kHueAndSaturation.begin(), kHueAndSaturation.end());
  return codes;
}

VcpLockWhen row(int code, std::set<int> values, bool matched, std::set<int> targets, std::optional<int> value) {
  return {.code = code, .values = std::move(values), .lockWhenMatched = matched, .targets = std::move(targets),
          .value = value};
}

// Rows L1-L3 of the OLED models.
std::vector<VcpLockWhen> oledLockRows() {
  return {row(0xDC, {1, 2, 3, 4, 5, 14, 16}, true, {0x24, 0xF5, 0x86}, std::nullopt),
          row(0xDC, {}, true, {0x24, 0xF5}, 8),
          row(0x2C, {}, false, {0x12, 0x2E, 0x14, 0x72, 0x24, 0xF5}, 0)};
}

// Rows M1-M5 of the VX models; M4's targets differ.
std::vector<VcpLockWhen> vxLockRows(std::set<int> mprtTargets) {
  return {row(0xDC, {}, true, {0x24}, 16),
          row(0xDC, {}, true, plusSixAxis({0x12, 0x14, 0x72, 0x24, 0xF5, 0x2C}), 2),
          row(0x24, {}, false, {0x14}, 0),
          row(0xDB, {}, true, std::move(mprtTargets), 1),
          row(0x2C, {}, false, plusSixAxis({0x12, 0x14, 0x72, 0x24, 0xF5}), 0)};
}

struct TraitsCase {
  std::string model;
  VcpSpecTraits traits;
};

std::vector<TraitsCase> traitsCases() {
  VcpSpecTraits vxe{.hdrGate = VcpHdrGate{.code = 0x2C, .value = 0, .settleDelay = std::nullopt},
                    .resetSettleDelay = std::nullopt,
                    .imageModeDelays = {},
                    .aimPointStyle = AimPointStyle::set1,
                    .lockTable = oledLockRows(),
                    .hdrLockedCodes = {},
                    .mutualExclusions = {}};
  vxe.lockTable.push_back(row(0xF4, {}, true, {0x86}, 1));
  vxe.lockTable.push_back(row(0xF8, {}, false, {0xED}, 1));

  VcpSpecTraits jdn = vxe;
  jdn.lockTable.pop_back();  // L5 is the VXE27HNB's alone
  VcpSpecTraits fwm = jdn;
  fwm.lockTable.back() = row(0xF4, {}, true, {0x86, 0xDB}, 1);

  const VcpSpecTraits vx27{.hdrGate = VcpHdrGate{.code = 0x2E, .value = 0, .settleDelay = 3s},
                           .resetSettleDelay = 10s,
                           .imageModeDelays = {{2, 3s}},
                           .aimPointStyle = AimPointStyle::set2,
                           .lockTable = vxLockRows({0x10, 0x12, 0xD2}),
                           .hdrLockedCodes = {0xDB},
                           .mutualExclusions = {}};
  const VcpSpecTraits vx34{.hdrGate = VcpHdrGate{.code = 0x2E, .value = 0, .settleDelay = std::nullopt},
                           .resetSettleDelay = 10s,
                           .imageModeDelays = {{2, 3s}},
                           .aimPointStyle = AimPointStyle::set2,
                           .lockTable = vxLockRows({0x10, 0x12, 0xD2, 0x85}),
                           .hdrLockedCodes = {0xDB},
                           .mutualExclusions = {{.first = 0xF0, .second = 0xF1, .offValue = 0}}};
  return {{"VXE27HNB", vxe}, {"VX27HN", vx27}, {"VX34HNT", vx34}, {"KRE27JDN", jdn}, {"KRE27FWM", fwm}};
}

TEST(VcpSpecTables, TraitsAndLockTablesPerModel) {
  for (const TraitsCase& expected : traitsCases()) {
    const VcpSpecTraits& actual = modelSpec(expected.model).traits;
    EXPECT_EQ(actual.hdrGate, expected.traits.hdrGate) << expected.model;
    EXPECT_EQ(actual.resetSettleDelay, expected.traits.resetSettleDelay) << expected.model;
    EXPECT_EQ(actual.imageModeDelays, expected.traits.imageModeDelays) << expected.model;
    EXPECT_EQ(actual.aimPointStyle, expected.traits.aimPointStyle) << expected.model;
    EXPECT_EQ(actual.hdrLockedCodes, expected.traits.hdrLockedCodes) << expected.model;
    EXPECT_EQ(actual.mutualExclusions, expected.traits.mutualExclusions) << expected.model;
    ASSERT_EQ(actual.lockTable.size(), expected.traits.lockTable.size()) << expected.model;
    for (std::size_t i = 0; i < actual.lockTable.size(); ++i) {
      EXPECT_EQ(actual.lockTable[i], expected.traits.lockTable[i]) << expected.model << " lock row " << i;
    }
  }
}

TEST(VcpSpecTables, MatchesTheTextPerModel) {
  auto models = [](const VcpSpec& spec) {
    std::vector<std::string> names;
    for (const VcpModelMatch& match : spec.matches) {
      EXPECT_EQ(match.manufacturerId, "ORV");
      names.push_back(match.model);
    }
    return names;
  };
  EXPECT_EQ(models(modelSpec("VXE27HNB")), std::vector<std::string>{"VXE27HNB"});
  EXPECT_EQ(models(modelSpec("VX27HN")), std::vector<std::string>{"VX27HN"});
  EXPECT_EQ(models(modelSpec("VX34HNT")), std::vector<std::string>{"VX34HNT"});
  EXPECT_EQ(models(modelSpec("KRE27JDN")), std::vector<std::string>{"KRE27JDN"});
  EXPECT_EQ(models(modelSpec("KRE27FWM")), (std::vector<std::string>{"KRE27FWM", "KRE27JDM"}));
}

// ---- Facts a real monitor depends on ---------------------------------------------------------

const VcpOption* optionLabelled(const VcpSpec& spec, int code, const std::string& label) {
  const auto* entry = vcpEntryAs<NonContinuousVcpEntry>(spec.findEntry(code));
  if (entry == nullptr) return nullptr;
  for (const VcpOption& option : entry->options) {
    if (option.label == label) return &option;
  }
  return nullptr;
}

TEST(VcpSpecTables, PipLocationRightBottomIsFour) {
  for (const std::string model : {"VX34HNT", "KRE27JDN", "KRE27FWM"}) {
    const auto* pip = vcpEntryAs<CompositeVcpEntry>(modelSpec(model).findEntry(0xEC));
    ASSERT_NE(pip, nullptr) << model;
    const auto* location = subFieldAs<CompositeNonContinuousSubField>(*pip->findSubField("vcp_0xEC_S1"));
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->options.back().label, "Right Bottom");
    EXPECT_EQ(location->options.back().value, 4);
    // Right Bottom with PIP size Large packs to 0x42.
    EXPECT_EQ(withSubFieldValue(*location, 0x02, 4), 0x42);
  }
}

TEST(VcpSpecTables, MuteAndPowerModeUseTheModelsOwnValues) {
  for (const auto& [model, spec] : allModelSpecs()) {
    EXPECT_EQ(optionLabelled(*spec, 0x8D, "Off")->value, 2) << model;
    EXPECT_EQ(optionLabelled(*spec, 0x8D, "On")->value, 1) << model;
    EXPECT_EQ(optionLabelled(*spec, 0xD6, "Off")->value, 5) << model;
    EXPECT_EQ(optionLabelled(*spec, 0xD6, "On")->value, 1) << model;
    std::vector<int> gammaValues;
    for (const VcpOption& option : vcpEntryAs<NonContinuousVcpEntry>(spec->findEntry(0x72))->options) {
      gammaValues.push_back(option.value);
    }
    EXPECT_EQ(gammaValues, (std::vector<int>{80, 100, 120, 140, 160})) << model;
  }
}

TEST(VcpSpecTables, PixelRefreshOffersOnlyExecute) {
  for (const std::string model : {"VXE27HNB", "KRE27JDN", "KRE27FWM"}) {
    const auto* refresh = vcpEntryAs<NonContinuousVcpEntry>(modelSpec(model).findEntry(0xE1));
    ASSERT_NE(refresh, nullptr);
    EXPECT_TRUE(refresh->writeOnly);
    std::vector<std::string> buttons;
    for (const VcpOption& option : refresh->options) {
      if (!option.hidden) buttons.push_back(option.label);
    }
    EXPECT_EQ(buttons, std::vector<std::string>{"Execute"}) << model;
    EXPECT_TRUE(optionLabelled(modelSpec(model), 0xE1, "Standby")->hidden);
  }
}

TEST(VcpSpecTables, MultiLogoDetectionIsAnOnOffListOnlyOnKre27jdn) {
  EXPECT_NE(vcpEntryAs<NonContinuousVcpEntry>(modelSpec("KRE27JDN").findEntry(0xE4)), nullptr);
  for (const std::string model : {"VXE27HNB", "KRE27FWM"}) {
    const auto* range = vcpEntryAs<ContinuousVcpEntry>(modelSpec(model).findEntry(0xE4));
    ASSERT_NE(range, nullptr) << model;
    EXPECT_EQ(range->max, 4);
  }
}

TEST(VcpSpecTables, SizeSimulationLabelsEndInAnInchMark) {
  EXPECT_EQ(optionLabelled(modelSpec("VX34HNT"), 0x85, "27\"")->value, 2);
  EXPECT_EQ(optionLabelled(modelSpec("KRE27FWM"), 0x85, "24.5\"")->value, 1);
}

}  // namespace
}  // namespace dravolin
