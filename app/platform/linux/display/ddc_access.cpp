#include "platform/linux/display/ddc_access.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/linux/display/drm_connectors.h"

namespace dravolin {

bool i2cDevAvailable(const DdcAccessPaths& paths) {
  std::error_code error;
  if (std::filesystem::is_directory(paths.sysfsRoot / "class" / "i2c-dev", error)) return true;
  for (const auto& entry : std::filesystem::directory_iterator(paths.devRoot, error)) {
    if (i2cBusNumber(entry.path().filename().string())) return true;
  }
  return false;
}

std::string i2cDevMissingText() {
  return "The i2c-dev kernel module is not loaded: run sudo modprobe i2c-dev, and add i2c-dev to "
         "/etc/modules-load.d/i2c-dev.conf to load it at every start";
}

std::string i2cNodeMissingText(int bus) {
  const auto node = "/dev/i2c-" + std::to_string(bus);
  return node + " does not exist: load the i2c-dev module (sudo modprobe i2c-dev), or pass " + node +
         " through when running in a container";
}

std::string i2cPermissionText(int bus) {
  return "No permission to use /dev/i2c-" + std::to_string(bus) +
         ": install Dravolin's udev rule, which gives the user at the seat the monitors' buses "
         "(scripts/install-i2c-access in a source tree), or have an administrator add you to the i2c group, "
         "which opens every bus; then log in again";
}

std::string noDdcBusText(std::string_view connectorName) {
  return "No DDC/CI bus found for " + std::string(connectorName) +
         ": the graphics driver offers none for this output; with a dock, hub or adapter in between, try a "
         "direct cable";
}

std::string builtInPanelText(std::string_view connectorName) {
  return std::string(connectorName) +
         " is a built-in panel, which has no DDC/CI: set its brightness with the system's own controls";
}

std::string ambiguousDdcBusText(std::string_view connectorName) {
  return "DDC/CI is off for " + std::string(connectorName) +
         ": another monitor has the same EDID and the graphics driver does not say which bus is whose, so "
         "settings could reach the wrong monitor; connect one of them to another graphics card or port";
}

std::string noDdcCiAnswerText(int bus) {
  return "The monitor did not answer DDC/CI on /dev/i2c-" + std::to_string(bus) +
         ": turn DDC/CI on in the monitor's own menu; with a dock, hub or adapter in between, try a direct cable";
}

std::string ddcAccessProblem(const DdcAccessPaths& paths, std::string_view connectorName, std::optional<int> bus) {
  if (!i2cDevAvailable(paths)) return i2cDevMissingText();
  if (!bus) return noDdcBusText(connectorName);
  const auto node = paths.devRoot / ("i2c-" + std::to_string(*bus));
  if (::access(node.c_str(), R_OK | W_OK) == 0) return "";
  // access() reports the first reason; a node that is missing says nothing about permission.
  if (errno == ENOENT) return i2cNodeMissingText(*bus);
  return i2cPermissionText(*bus);
}

}  // namespace dravolin
