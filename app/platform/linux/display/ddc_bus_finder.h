#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/ddc/i2c_device.h"

namespace dravolin {

// One I2C adapter as <root>/bus/i2c/devices/i2c-N shows it.
struct I2cAdapter {
  int bus = 0;
  std::string name;  // the adapter's `name` attribute
};

// Every adapter under <root>/bus/i2c/devices, by bus number.
std::vector<I2cAdapter> listI2cAdapters(const std::filesystem::path& sysfsRoot = "/sys");

// Whether an adapter may carry a monitor's DDC channel, judged by its name. Display drivers
// name their buses freely ("NVIDIA i2c adapter 3 at 1:00.0", "i915 gmbus dpb", "AMDGPU DM i2c
// hw bus 0", "DPDDC-B"), so no list of them can be complete; instead the buses known to hold
// something else at 0x50 are refused: host SMBus controllers (RAM SPD EEPROMs), SoC and
// platform I2C controllers (sensors, PMICs), USB bridges and a GPU's management bus (board
// EEPROMs). Those are the buses where even reading 0x50 is the wrong thing to do; an unknown
// name is read, and its bytes simply fail to match a monitor's EDID.
bool mayCarryDdc(std::string_view adapterName);

// Finds the bus behind a connector the kernel did not link to one, by reading the EDID at
// 0x50 of every display bus and comparing it with the connector's. Each bus is read at most
// once per finder, on first need, so make one finder per enumeration. Blocking: worker
// threads only; one caller at a time.
class DdcBusFinder {
 public:
  DdcBusFinder(std::vector<I2cAdapter> adapters, std::shared_ptr<I2cBusOpener> opener);

  // Keeps a bus out of the search: it belongs to another connector already.
  void exclude(int bus);

  // The bus whose EDID base block equals the first 128 bytes of `edid`, none when no bus
  // matches or `edid` is shorter than a block. A bus found is excluded from later searches, so
  // two monitors with identical EDIDs get one bus each.
  std::optional<int> findBus(std::span<const std::uint8_t> edid);

  // A bus that could not be opened for lack of permission (EACCES or EPERM), if any: a search
  // that failed may have failed only because of it.
  [[nodiscard]] std::optional<int> deniedBus() const { return deniedBus_; }

 private:
  using Block = std::array<std::uint8_t, 128>;

  // The bus's EDID base block, read on first call; none when it could not be read.
  const std::optional<Block>& edidOf(int bus);

  std::vector<int> buses_;  // display buses in bus order
  std::shared_ptr<I2cBusOpener> opener_;
  std::set<int> excluded_;
  std::map<int, std::optional<Block>> read_;
  std::optional<int> deniedBus_;
};

}  // namespace dravolin
