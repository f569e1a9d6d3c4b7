#include "fake_sysfs_tree.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace dravolin::fake_i2c {
namespace {

namespace fs = std::filesystem;

// The two graphics cards, the chipset's SMBus controller and the touchpad's I2C controller, as
// PCI devices; the GPIO bus is a platform device.
const fs::path kCard0Device = "sys/devices/pci0000:00/0000:00:02.0";
const fs::path kCard1Device = "sys/devices/pci0000:00/0000:00:01.0/0000:01:00.0";
const fs::path kSmbusDevice = "sys/devices/pci0000:00/0000:00:1f.4";
const fs::path kTouchpadControllerDevice = "sys/devices/pci0000:00/0000:00:15.0";
const fs::path kGpioBusDevice = "sys/devices/platform/i2c-gpio.1";

constexpr int kI2cDevMajor = 89;

void writeFile(const fs::path& file, const std::string& contents) {
  fs::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream << contents;
  if (!stream) {
    throw fs::filesystem_error("cannot write", file, std::make_error_code(std::errc::io_error));
  }
}

// A relative link, as sysfs makes them, so the tree can move and the preload library can show
// it under /sys.
void link(const fs::path& root, const fs::path& from, const fs::path& to) {
  fs::create_directories((root / from).parent_path());
  fs::create_directory_symlink(fs::relative(root / to, (root / from).parent_path()), root / from);
}

std::string letter(char first, std::size_t index) { return std::string(1, static_cast<char>(first + static_cast<char>(index))); }

// What makes a folder a device to udev: its uevent and the link to its subsystem.
void writeDevice(const fs::path& root, const fs::path& device, const fs::path& subsystem, const std::string& uevent) {
  writeFile(root / device / "uevent", uevent);
  fs::create_directories(root / subsystem);
  link(root, device / "subsystem", subsystem);
}

// A PCI device with its class and driver, as programs check before trusting a bus's name.
void writePciDevice(const fs::path& root, const fs::path& device, const std::string& pciClass, const std::string& vendor,
                    const std::string& driver) {
  writeDevice(root, device, "sys/bus/pci", "DRIVER=" + driver + "\nPCI_CLASS=" + pciClass.substr(2) + "\n");
  writeFile(root / device / "class", pciClass + "\n");
  writeFile(root / device / "vendor", vendor + "\n");
  const auto driverFolder = fs::path("sys/bus/pci/drivers") / driver;
  fs::create_directories(root / driverFolder);
  link(root, device / "driver", driverFolder);
}

void writeAdapter(const fs::path& root, const FakeBus& bus) {
  const auto name = "i2c-" + std::to_string(bus.number);
  const auto folder = root / bus.deviceFolder;
  writeFile(folder / "name", bus.adapterName + "\n");
  // The adapter's parent: the graphics card for a DDC bus, the connector for an AUX bus.
  link(root, bus.deviceFolder / "device", bus.deviceFolder.parent_path());
  // The i2c-dev class device that gives the adapter its /dev node.
  writeFile(folder / "i2c-dev" / name / "name", bus.adapterName + "\n");
  writeFile(folder / "i2c-dev" / name / "dev", std::to_string(kI2cDevMajor) + ":" + std::to_string(bus.number) + "\n");
  writeDevice(root, bus.deviceFolder, "sys/bus/i2c", "");
  writeDevice(root, bus.deviceFolder / "i2c-dev" / name, "sys/class/i2c-dev",
              "MAJOR=" + std::to_string(kI2cDevMajor) + "\nMINOR=" + std::to_string(bus.number) + "\nDEVNAME=" + name + "\n");
  link(root, fs::path("sys/bus/i2c/devices") / name, bus.deviceFolder);
  link(root, fs::path("sys/class/i2c-adapter") / name, bus.deviceFolder);
  link(root, fs::path("sys/class/i2c-dev") / name, bus.deviceFolder / "i2c-dev" / name);
}

}  // namespace

FakeLayout planFakeLayout(const SimulatedFleet& fleet) {
  FakeLayout layout;
  layout.buses.push_back({0, FakeBus::Kind::smbus, "SMBus I801 adapter at efa0", kSmbusDevice / "i2c-0", std::nullopt});
  std::size_t displayPorts = 0;
  std::size_t hdmiPorts = 0;
  std::size_t card1Ports = 0;
  const auto addBus = [&](std::string name, fs::path parent, std::optional<std::size_t> member) -> FakeBus& {
    const int number = static_cast<int>(layout.buses.size());
    layout.buses.push_back({number, FakeBus::Kind::display, std::move(name), parent / ("i2c-" + std::to_string(number)), member});
    return layout.buses.back();
  };
  const auto addDisplayPort = [&](std::optional<std::size_t> member) {
    const auto index = displayPorts++;
    const auto sysfsName = "card0-DP-" + std::to_string(index + 1);
    const auto folder = kCard0Device / "drm/card0" / sysfsName;
    // i915 names a DisplayPort AUX bus after its port: the first DisplayPort is on port B.
    const auto port = letter('B', index);
    const auto& bus = addBus("AUX " + port + "/DDI " + port + "/PHY " + port, folder, member);
    layout.connectors.push_back({sysfsName, folder, member, bus.number, FakeConnector::BusLink::auxChild});
  };
  for (std::size_t member = 0; member < fleet.members().size(); ++member) {
    switch (member % 3) {
      case 0:
        addDisplayPort(member);
        break;
      case 1: {
        const auto index = hdmiPorts++;
        const auto sysfsName = "card0-HDMI-A-" + std::to_string(index + 1);
        const auto& bus = addBus("i915 gmbus dp" + letter('c', index), kCard0Device, member);
        layout.connectors.push_back(
            {sysfsName, kCard0Device / "drm/card0" / sysfsName, member, bus.number, FakeConnector::BusLink::ddcLink});
        break;
      }
      default: {
        const auto index = card1Ports++;
        const auto sysfsName = "card1-DP-" + std::to_string(index + 1);
        const auto& bus = addBus("NVIDIA i2c adapter " + std::to_string(index + 4) + " at 1:00.0", kCard1Device, member);
        layout.connectors.push_back(
            {sysfsName, kCard1Device / "drm/card1" / sysfsName, member, bus.number, FakeConnector::BusLink::none});
        break;
      }
    }
  }
  addDisplayPort(std::nullopt);
  const auto addOther = [&](FakeBus::Kind kind, std::string name, const fs::path& parent) {
    const int number = static_cast<int>(layout.buses.size());
    layout.buses.push_back({number, kind, std::move(name), parent / ("i2c-" + std::to_string(number)), std::nullopt});
  };
  addOther(FakeBus::Kind::smbus, "i2c-0-mux (chan_id 1)", kSmbusDevice / "i2c-0");
  addOther(FakeBus::Kind::other, "i2c-gpio1", kGpioBusDevice);
  addOther(FakeBus::Kind::other, "Synopsys DesignWare I2C adapter", kTouchpadControllerDevice);
  return layout;
}

void writeFakeTree(const fs::path& root, const FakeLayout& layout, const SimulatedFleet& fleet) {
  for (const auto& bus : layout.buses) writeAdapter(root, bus);
  // The SMBus buses' clients: memory modules' SPD EEPROMs, listed beside the adapters.
  for (const auto& bus : layout.buses) {
    if (bus.kind != FakeBus::Kind::smbus) continue;
    const auto client = std::to_string(bus.number) + "-0050";
    writeFile(root / bus.deviceFolder / client / "name", "ee1004\n");
    writeDevice(root, bus.deviceFolder / client, "sys/bus/i2c", "");
    link(root, fs::path("sys/bus/i2c/devices") / client, bus.deviceFolder / client);
  }

  // Display controllers are PCI class 0x0300, the SMBus controller 0x0c05, the serial bus
  // controller of the touchpad's I2C 0x0c80.
  writePciDevice(root, kCard0Device, "0x030000", "0x8086", "i915");
  writePciDevice(root, kCard1Device, "0x030000", "0x10de", "nvidia");
  writePciDevice(root, kSmbusDevice, "0x0c0500", "0x8086", "i801_smbus");
  writePciDevice(root, kTouchpadControllerDevice, "0x0c8000", "0x8086", "intel-lpss");
  writeDevice(root, kGpioBusDevice, "sys/bus/platform", "DRIVER=i2c-gpio\nOF_NAME=i2c\n");
  for (const auto& [card, device] : {std::pair{"card0", kCard0Device}, std::pair{"card1", kCard1Device}}) {
    writeFile(root / device / "drm" / card / "dev", std::string(card) == "card0" ? "226:0\n" : "226:1\n");
    link(root, device / "drm" / card / "device", device);
    writeDevice(root, device / "drm" / card, "sys/class/drm",
                std::string("MAJOR=226\nMINOR=") + card[4] + "\nDEVNAME=dri/" + card + "\nDEVTYPE=drm_minor\n");
    link(root, fs::path("sys/class/drm") / card, device / "drm" / card);
  }
  writeFile(root / "sys/class/drm/version", "drm 1.1.0 20060810\n");
  for (const auto& connector : layout.connectors) {
    const auto folder = root / connector.folder;
    const auto* member = connector.member ? &fleet.members().at(*connector.member) : nullptr;
    const bool connected = member != nullptr && !member->monitor->isVanished();
    writeFile(folder / "status", connected ? "connected\n" : "disconnected\n");
    writeFile(folder / "enabled", connected ? "enabled\n" : "disabled\n");
    writeFile(folder / "dpms", connected ? "On\n" : "Off\n");
    std::string edid;
    if (connected) edid.assign(member->edid.begin(), member->edid.end());
    writeFile(folder / "edid", edid);
    std::string modes;
    if (connected) {
      const auto& display = fleet.displayOf(*member);
      modes = std::to_string(display.width) + "x" + std::to_string(display.height) + "\n";
    }
    writeFile(folder / "modes", modes);
    if (connector.link == FakeConnector::BusLink::ddcLink) {
      link(root, connector.folder / "ddc", layout.buses.at(static_cast<std::size_t>(connector.bus)).deviceFolder);
    }
    link(root, connector.folder / "device", connector.folder.parent_path());
    writeDevice(root, connector.folder, "sys/class/drm", "DEVTYPE=drm_connector\n");
    link(root, fs::path("sys/class/drm") / connector.sysfsName, connector.folder);
  }

  writeFile(root / "sys/module/i2c_dev/initstate", "live\n");
  writeFile(root / "sys/module/i2c_dev/refcnt", "0\n");

  fs::create_directories(root / "dev");
  for (const auto& bus : layout.buses) {
    const auto node = root / "dev" / ("i2c-" + std::to_string(bus.number));
    writeFile(node, "");
    fs::permissions(node, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);
  }
  // The real /dev's other entries, so that a program listing /dev misses nothing but the real
  // i2c nodes, which the fake ones replace.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/dev", error)) {
    const auto name = entry.path().filename().string();
    if (name.starts_with("i2c-") || fs::exists(fs::symlink_status(root / "dev" / name))) continue;
    fs::create_symlink(entry.path(), root / "dev" / name, error);
  }
}

std::string describeLayout(const FakeLayout& layout, const SimulatedFleet& fleet) {
  std::ostringstream text;
  for (const auto& bus : layout.buses) {
    text << "  /dev/i2c-" << bus.number << "  " << bus.adapterName << ": ";
    const FakeConnector* connector = nullptr;
    for (const auto& candidate : layout.connectors) {
      if (candidate.bus == bus.number) connector = &candidate;
    }
    if (bus.kind == FakeBus::Kind::smbus) {
      text << "SMBus only, a memory module's EEPROM at 0x50\n";
      continue;
    }
    if (bus.kind == FakeBus::Kind::other) {
      text << "no display's bus, nothing answers\n";
      continue;
    }
    if (connector == nullptr || !connector->member) {
      text << (connector != nullptr ? connector->sysfsName + ", nothing plugged in" : "nothing") << "\n";
      continue;
    }
    const auto& member = fleet.members().at(*connector->member);
    const auto& config = member.monitor->config();
    text << connector->sysfsName << ", " << config.model << " (" << config.manufacturerId << ")";
    text << (config.ddcCi ? "" : ", no DDC/CI") << (member.edid.empty() ? ", no EDID" : "");
    switch (connector->link) {
      case FakeConnector::BusLink::auxChild:
        text << "; bus inside the connector's folder\n";
        break;
      case FakeConnector::BusLink::ddcLink:
        text << "; bus behind the connector's ddc link\n";
        break;
      case FakeConnector::BusLink::none:
        text << "; bus not in sysfs, found by EDID\n";
        break;
    }
  }
  return text.str();
}

}  // namespace dravolin::fake_i2c
