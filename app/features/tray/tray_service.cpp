#include "features/tray/tray_service.h"

namespace dravolin {

std::optional<TrayEvent> parseTrayEvent(std::string_view text) {
  if (text == "restore") return TrayEvent::restore;
  if (text == "exit") return TrayEvent::exit;
  return std::nullopt;
}

}  // namespace dravolin
