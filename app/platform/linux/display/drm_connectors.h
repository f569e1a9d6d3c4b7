#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravolin {

// One connector of a DRM card with a monitor attached, as sysfs shows it under
// <root>/class/drm/card<N>-<connector>/.
struct DrmConnector {
  std::string sysfsName;           // "card0-DP-1"
  std::string name;                // "DP-1", as display servers name the output
  bool enabled = false;            // the desktop drives it
  std::vector<std::uint8_t> edid;  // as the kernel read it, base block and extensions; may be empty
  std::optional<int> bus;          // the I2C bus of its DDC channel, when sysfs says which
  std::filesystem::path displayDevice;  // its card's display device (see displayDeviceOf)
};

// Every connector whose status is "connected", ordered by card, then by connector name with
// numbers compared as numbers ("DP-2" before "DP-10"), so enumerations list monitors in the
// same order every time. The DDC bus is the adapter the `ddc` link points to, else an i2c-N
// directory inside the connector's (where drivers register a DisplayPort AUX channel). A tree
// that cannot be read gives none.
std::vector<DrmConnector> readConnectedDrmConnectors(const std::filesystem::path& sysfsRoot = "/sys");

// Why readConnectedDrmConnectors finds nothing under `sysfsRoot`, for the user: no connector at
// all (no monitor attached, or the display driver exposes none), or connectors none of which
// has a monitor connected. Empty when a connector is connected.
std::string noConnectedDrmConnectorReason(const std::filesystem::path& sysfsRoot = "/sys");

// N from an adapter's name "i2c-N", none for any other name.
std::optional<int> i2cBusNumber(std::string_view adapterName);

}  // namespace dravolin
