#include "features/monitors/specs/image_mode_delay.h"

namespace dravolin {

std::chrono::milliseconds imageModeDelayForSpec(const VcpSpec& spec, int value) {
  const auto it = spec.traits.imageModeDelays.find(value);
  return it != spec.traits.imageModeDelays.end() ? it->second : kDefaultImageModeDelay;
}

}  // namespace dravolin
