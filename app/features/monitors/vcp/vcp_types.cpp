#include "features/monitors/vcp/vcp_types.h"

#include <cstdio>

namespace dravolin {

std::string vcpCodeText(std::uint8_t code) {
  char text[5];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(code));
  return text;
}

}  // namespace dravolin
