#include "features/monitors/model/display_event.h"

namespace dravolin {

DisplayEvent displayEventFromChannelValue(std::string_view value) {
  if (value == "device") return DisplayEvent::device;
  if (value == "resume") return DisplayEvent::resume;
  return DisplayEvent::display;
}

}  // namespace dravolin
