#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/simulated_fleet.h"

namespace dravolin::fake_i2c {

// One I2C adapter of the fake machine.
struct FakeBus {
  enum class Kind {
    display,  // a graphics driver's DDC or AUX bus: plain I2C
    smbus,    // the chipset's SMBus controller or a channel of its mux: SMBus calls only, a memory
              // module's EEPROM at 0x50
    other,    // an I2C controller of no display (GPIO lines, the touchpad's): nothing answers
  };
  int number = 0;
  Kind kind = Kind::display;
  std::string adapterName;                 // its sysfs `name`
  std::filesystem::path deviceFolder;      // under sys/devices, relative to the fake root
  std::optional<std::size_t> member;       // the fleet member behind it
};

// One DRM connector, with how sysfs tells its DDC bus (the ways drivers differ in).
struct FakeConnector {
  enum class BusLink {
    auxChild,  // the bus's folder sits inside the connector's (DisplayPort AUX)
    ddcLink,   // a `ddc` link points at the bus
    none,      // nothing: a program has to find the bus by its EDID
  };
  std::string sysfsName;  // "card0-DP-1"
  std::filesystem::path folder;  // under sys/devices, relative to the fake root
  std::optional<std::size_t> member;  // none for an empty connector
  int bus = 0;
  BusLink link = BusLink::none;
};

struct FakeLayout {
  std::vector<FakeBus> buses;  // by number
  std::vector<FakeConnector> connectors;
};

// Where each fleet member goes: monitors take turns at a DisplayPort connector of card 0 with
// its AUX bus inside, an HDMI connector of card 0 with a `ddc` link, and a DisplayPort
// connector of card 1 (a driver that links no bus). Bus 0 is an SMBus controller with a memory
// module's EEPROM at 0x50, and card 0 has one more DisplayPort connector with nothing plugged
// into it, whose bus answers nobody. Then come the buses a program must leave alone: a channel
// of the SMBus's multiplexer with another EEPROM at 0x50, a bit-banged bus on GPIO lines and
// the touchpad's controller.
FakeLayout planFakeLayout(const SimulatedFleet& fleet);

// Writes the layout under `root` as the kernel shows it: sys/devices with the real folders,
// sys/class/drm, sys/bus/i2c/devices, sys/class/i2c-dev and sys/class/i2c-adapter as relative
// links into it, sys/module/i2c_dev, and dev/ with a placeholder file per bus beside links to
// the real /dev's other entries (so a listing of /dev shows both). Throws
// std::filesystem::filesystem_error.
void writeFakeTree(const std::filesystem::path& root, const FakeLayout& layout, const SimulatedFleet& fleet);

// A few lines telling what is where, for people starting the server by hand.
std::string describeLayout(const FakeLayout& layout, const SimulatedFleet& fleet);

}  // namespace dravolin::fake_i2c
