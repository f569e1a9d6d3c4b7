#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dravolin {

// Where the access checks look; tests point both at temporary trees.
struct DdcAccessPaths {
  std::filesystem::path sysfsRoot = "/sys";
  std::filesystem::path devRoot = "/dev";
};

// Whether the kernel's i2c-dev interface is there: its sysfs class (module loaded or built
// in), or any /dev/i2c-N node (containers may pass nodes through without the class).
bool i2cDevAvailable(const DdcAccessPaths& paths);

// The texts shown in the application and by `kelvanectl list`: what stands in the way and the
// fix, in one line.
std::string i2cDevMissingText();
std::string i2cNodeMissingText(int bus);
std::string i2cPermissionText(int bus);
std::string noDdcBusText(std::string_view connectorName);
// A laptop's or tablet's own panel (eDP, LVDS, DSI): it has no DDC/CI at all.
std::string builtInPanelText(std::string_view connectorName);
// Several display buses show the connector's EDID, and nothing tells which is its own.
std::string ambiguousDdcBusText(std::string_view connectorName);
// A monitor on a usable bus that did not answer the probe.
std::string noDdcCiAnswerText(int bus);

// Why the DDC/CI of connector `connectorName` on `bus` cannot be used, "" when nothing stands in
// the way. In order: i2c-dev missing, no bus, no /dev/i2c-N node, no read and write permission
// on it. Whether the monitor answers is for the probe to find out.
std::string ddcAccessProblem(const DdcAccessPaths& paths, std::string_view connectorName, std::optional<int> bus);

}  // namespace dravolin
