#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dravolin {

// The registry key (below HKEY_LOCAL_MACHINE) holding the "EDID" value of the monitor whose
// device interface path is `interfacePath`: the prefix "\\?\" is dropped, the interface class
// ("#{...}") cut off and every "#" becomes "\", giving the device's instance path under
// SYSTEM\CurrentControlSet\Enum. A path without the prefix has no key.
std::optional<std::string> edidRegistryKeyFromDeviceId(std::string_view interfacePath);

}  // namespace dravolin
