#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {

// Image modes from this value up are the monitor's HDR presets, those below its SDR presets.
inline constexpr int kFirstHdrImageMode = 32;

// The codes whose values a change of image mode may alter: the picture tab's, aspect ratio
// and dark boost, but never the HDR gate's code. The gate is not part of any preset, so its
// cached value stays and the HDR decision (and the locks it drives) holds through the change.
std::set<int> imageModePresetAffectedCodes(const std::optional<VcpHdrGate>& gate);

// Whether the monitor shows HDR as far as its presets go: Windows drives it in HDR, no second
// picture is on (`pipPbp` none while unknown), and a gated model's gate code is known to
// read its gate value. An unknown or failed gate read counts as no HDR here.
bool imageModeHdrEffective(bool monitorHdr, std::optional<int> pipPbp, const std::optional<VcpHdrGate>& gate,
                           std::optional<int> gateValue);

struct ImageModePresets {
  std::vector<VcpOption> options;  // in the model's order
  std::string selectedId;          // empty only when there are no options
  friend bool operator==(const ImageModePresets&, const ImageModePresets&) = default;
};

// The presets to offer for the dynamic range in effect, and the one shown selected: the
// first offered option with `current`, else the first offered (the monitor may report a
// preset of the other range while it changes over). When the range leaves no option, every
// option is offered.
ImageModePresets offeredImageModePresets(const NonContinuousVcpEntry& entry, bool hdrEffective,
                                         std::optional<int> current);

}  // namespace dravolin
