#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/linux/ddc/i2c_bus_locks.h"
#include "platform/linux/ddc/i2c_device.h"
#include "platform/linux/display/i2c_adapters.h"

namespace dravolin {

// One connector that sysfs links to no bus, searched for by its EDID.
struct DdcBusSearch {
  std::vector<std::uint8_t> edid;       // the connector's, base block first
  std::filesystem::path displayDevice;  // its card's; that card's buses are searched first
};

// What the search found for one connector.
struct DdcBusMatch {
  std::optional<int> bus;
  bool ambiguous = false;  // several buses could be the connector's, so none is taken
};

// Finds the buses behind connectors the kernel did not link to one, by reading the EDID at 0x50
// of display buses (isDisplayBus) and comparing it with the connectors'. No other bus is opened,
// let alone written to. Each bus is read at most once per finder, on first need, with its lock
// held; make one finder per enumeration. Blocking: worker threads only; one caller at a time.
class DdcBusFinder {
 public:
  DdcBusFinder(std::vector<I2cAdapter> adapters, std::shared_ptr<I2cBusOpener> opener,
               std::shared_ptr<I2cBusLocks> locks);

  // Keeps a bus out of the search: it belongs to another connector already.
  void exclude(int bus);

  // By search. A connector's candidates are the buses of its own card whose EDID base block
  // equals the first 128 bytes of its EDID, else such buses of the other cards. A connector
  // gets a bus only when it has one candidate that is no other connector's candidate too:
  // two monitors with the same EDID on one card cannot be told apart, and guessing could send
  // one monitor's settings to the other, so both are ambiguous.
  std::vector<DdcBusMatch> findBuses(const std::vector<DdcBusSearch>& searches);

  // A bus that could not be opened for lack of permission (EACCES or EPERM), if any: a search
  // that failed may have failed only because of it.
  [[nodiscard]] std::optional<int> deniedBus() const { return deniedBus_; }

 private:
  using Block = std::array<std::uint8_t, 128>;

  // The free display buses showing `edid`: those of `device` if any do, else those of the others.
  std::set<int> candidatesFor(const DdcBusSearch& search);
  // The bus's EDID base block, read on first call; none when it could not be read.
  const std::optional<Block>& edidOf(int bus);

  std::vector<I2cAdapter> buses_;  // display buses in bus order
  std::shared_ptr<I2cBusOpener> opener_;
  std::shared_ptr<I2cBusLocks> locks_;
  std::set<int> excluded_;
  std::map<int, std::optional<Block>> read_;
  std::optional<int> deniedBus_;
};

}  // namespace dravolin
