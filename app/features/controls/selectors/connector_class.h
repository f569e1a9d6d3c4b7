#pragma once

#include <string_view>

namespace dravolin {

// Which connector an input tile draws.
enum class ConnectorClass { hdmi, typeC, displayPort, generic };

// The connector an input option's label names, first match wins: HDMI, then Type-C, then
// DisplayPort ("DisplayPort", "Display Port" or the separate word "dp"), else generic. So
// "USB-C (DP Alt Mode)" is Type-C, and "ADP" or "DP1" name no DisplayPort.
ConnectorClass classifyConnector(std::string_view label);

}  // namespace dravolin
