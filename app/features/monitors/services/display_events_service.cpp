#include "features/monitors/services/display_events_service.h"

namespace dravolin {

DisplayEventsService& DisplayEventsService::instance() {
  static DisplayEventsService shared;
  return shared;
}

}  // namespace dravolin
