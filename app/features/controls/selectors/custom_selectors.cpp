/*
 * Maps a setting's code to the selector that draws it, through a small constant table searched
 * from the top.
 */
#include "features/controls/selectors/custom_selectors.h"

#include <array>
#include <utility>

#include "features/monitors/specs/vcp_codes.h"

namespace dravolin {
namespace {

// Keep the size equal to the number of rows: a larger one would add zero-filled pairs, making code
// 0 an input source. Several codes may share one selector.
constexpr std::array<std::pair<int, VcpCustomSelector>, 8> kVcpCustomWidgetBuilders{{
    {kInputSelectCode, VcpCustomSelector::inputSource},
    {kPipPbpSourceCode, VcpCustomSelector::inputSource},
    {kPipPbpAudioCode, VcpCustomSelector::inputSource},
    {kAimPointCode, VcpCustomSelector::aimPoint},
    {kRefreshRateNumCode, VcpCustomSelector::refreshRateNumber},
    {kPipPbpLayoutCode, VcpCustomSelector::pipPbpComposite},
    {kStaticScreenDetectionCode, VcpCustomSelector::staticScreenDetection},
    {kOsdLanguageCode, VcpCustomSelector::language},
}};

}  // namespace

std::optional<VcpCustomSelector> customSelectorFor(int code) {
  for (const auto& [selectorCode, selector] : kVcpCustomWidgetBuilders) {
    if (selectorCode == code) return selector;
  }
  return std::nullopt;
}

}  // namespace dravolin
