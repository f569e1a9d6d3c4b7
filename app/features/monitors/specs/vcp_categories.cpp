#include "features/monitors/specs/vcp_categories.h"

#include <memory>
#include <string>

#include "features/monitors/specs/vcp_category_resets.h"

namespace dravolin {

namespace {

// 0x34 is listed under OLED care although only the 0x33 procedure ever reads it.
const std::set<int>& codesOf(HomeTab tab) {
  static const std::set<int> gaming{0xF0, 0xF1, 0xF3, 0xF4, 0xED, 0xDB, 0xF5,
                                    0xF8, 0x85, 0x86, 0xD9, 0xF9, 0xFA, 0xFB};
  static const std::set<int> picture{0x10, 0x12, 0x87, 0xD2, 0xDE, 0x2E, 0x2C, 0x14, 0x16, 0x18, 0x1A, 0x9B, 0x9D,
                                     0x9F, 0x9E, 0xA0, 0x9C, 0x59, 0x5B, 0x5D, 0x5C, 0x5E, 0x5A, 0x72, 0x24, 0x23};
  static const std::set<int> pipPbp{0xA5, 0xEA, 0xEC, 0xF6, 0xE0, 0x21};
  static const std::set<int> oledCare{0x27, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE7, 0x33, 0x34};
  static const std::set<int> system{0xCC, 0x62, 0x8D, 0x1D, 0x2D, 0xF2, 0x2B, 0xF7,
                                    0x2F, 0x31, 0xAC, 0xAE, 0xAD, 0x04, 0xD6};
  switch (tab) {
    case HomeTab::gaming: return gaming;
    case HomeTab::picture: return picture;
    case HomeTab::pipPbp: return pipPbp;
    case HomeTab::oledCare: return oledCare;
    case HomeTab::system: return system;
  }
  return system;
}

bool hasCode(const VcpSpec& spec, int code) { return spec.findEntry(code) != nullptr; }

VcpEntryPtr resetEntry(HomeTab tab, const VcpCategoryReset& reset) {
  return std::make_shared<NonContinuousVcpEntry>(
      "vcp_0x42_" + std::string(homeTabName(tab)),
      std::vector<VcpName>{{.id = "name_0", .text = "Reset " + std::string(reset.category)}}, kVcpResetCode,
      std::vector<VcpOption>{
          {.id = "opt_0", .value = reset.value, .mask = 255, .shift = 0, .label = "Reset", .hidden = false}},
      /*entryWriteOnly=*/true);
}

}  // namespace

const std::set<int>& vcpCodesForTab(HomeTab tab) { return codesOf(tab); }

std::optional<HomeTab> homeTabForCode(int code) {
  for (HomeTab tab : kHomeTabs) {
    if (codesOf(tab).contains(code)) return tab;
  }
  return std::nullopt;
}

std::vector<VcpEntryPtr> vcpEntriesForTab(const VcpSpec& spec, HomeTab tab) {
  const std::set<int>& codes = codesOf(tab);
  std::vector<VcpEntryPtr> entries;
  for (const VcpEntryPtr& entry : spec.entries) {
    if (codes.contains(entry->code)) entries.push_back(entry);
  }
  const VcpCategoryReset* reset = categoryResetForTab(tab);
  if (reset != nullptr && specSupportsResetValue(spec, reset->value)) entries.push_back(resetEntry(tab, *reset));
  return entries;
}

bool specSupportsPipPbp(const VcpSpec& spec) { return hasCode(spec, 0xA5); }

bool specSupportsKvm(const VcpSpec& spec) { return hasCode(spec, 0x21); }

bool specSupportsResetValue(const VcpSpec& spec, int value) {
  for (const VcpEntryPtr& entry : spec.entries) {
    if (entry->code != kVcpResetCode) continue;
    if (const auto* options = vcpEntryAs<NonContinuousVcpEntry>(*entry)) return options->findOption(value) != nullptr;
  }
  return false;
}

}  // namespace dravolin
