#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dravolin {

// One I2C adapter as <root>/bus/i2c/devices/i2c-N shows it.
struct I2cAdapter {
  int bus = 0;
  std::string name;                     // the adapter's `name` attribute
  std::filesystem::path device;         // its folder under <root>/devices, links resolved
  std::filesystem::path displayDevice;  // the display device it belongs to, empty for none

  friend bool operator==(const I2cAdapter&, const I2cAdapter&) = default;
};

// The display device a sysfs device belongs to: the graphics card's PCI function (class
// 0x03xxxx) above it, else the outermost DRM device above it (a graphics core that is no PCI
// device); empty when neither is. `device` is a folder under <root>/devices, links resolved.
std::filesystem::path displayDeviceOf(const std::filesystem::path& device);

// Every adapter under <root>/bus/i2c/devices, by bus number.
std::vector<I2cAdapter> listI2cAdapters(const std::filesystem::path& sysfsRoot = "/sys");

// Adapter N as sysfs shows it now; none when there is no such adapter.
std::optional<I2cAdapter> readI2cAdapter(const std::filesystem::path& sysfsRoot, int bus);

// Whether an adapter is a display's bus, on which a monitor may answer at 0x50 and 0x37: it
// belongs to a display device, and it is not the graphics card's own management bus (amdgpu's
// SMU bus, with the board's EEPROM at 0x50). Nothing is ever written to any other bus.
bool isDisplayBus(const I2cAdapter& adapter);

}  // namespace dravolin
