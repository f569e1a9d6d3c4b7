#include "features/home/identify_service.h"

#include "features/home/int_conversion.h"

namespace dravolin {

FlashBox flashBoxFor(const Monitor& monitor) {
  return {roundedInt(monitor.position.x), roundedInt(monitor.position.y), roundedInt(monitor.size.width),
          roundedInt(monitor.size.height)};
}

}  // namespace dravolin
