#include "features/home/image_mode/image_mode_presets.h"

#include <algorithm>
#include <iterator>

#include "features/monitors/specs/home_tab.h"
#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_codes.h"

namespace dravolin {

std::set<int> imageModePresetAffectedCodes(const std::optional<VcpHdrGate>& gate) {
  std::set<int> codes = vcpCodesForTab(HomeTab::picture);
  codes.insert(kAspectRatioCode);
  codes.insert(kDarkBoostCode);
  if (gate) codes.erase(gate->code);
  return codes;
}

bool imageModeHdrEffective(bool monitorHdr, std::optional<int> pipPbp, const std::optional<VcpHdrGate>& gate,
                           std::optional<int> gateValue) {
  if (!monitorHdr) return false;
  if (pipPbp == kPipPbpModePip || pipPbp == kPipPbpModePbp) return false;
  return !gate || gateValue == gate->value;
}

ImageModePresets offeredImageModePresets(const NonContinuousVcpEntry& entry, bool hdrEffective,
                                         std::optional<int> current) {
  ImageModePresets presets;
  const auto suitsRange = [hdrEffective](const VcpOption& option) {
    return (option.value >= kFirstHdrImageMode) == hdrEffective;
  };
  std::copy_if(entry.options.begin(), entry.options.end(), std::back_inserter(presets.options), suitsRange);
  if (presets.options.empty()) presets.options = entry.options;
  if (presets.options.empty()) return presets;
  const auto selected = std::find_if(presets.options.begin(), presets.options.end(),
                                     [current](const VcpOption& option) { return option.value == current; });
  presets.selectedId = (selected != presets.options.end() ? *selected : presets.options.front()).id;
  return presets;
}

}  // namespace dravolin
