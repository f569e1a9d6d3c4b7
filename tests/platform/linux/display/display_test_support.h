#pragma once

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/ddc/i2c_device.h"

namespace dravolin::testing_display {

// A temporary folder with a sysfs tree ("sys") and a device folder ("dev"), removed at the end.
class FakeTree {
 public:
  FakeTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dravolin-display-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
    std::filesystem::create_directories(sys());
    std::filesystem::create_directories(dev());
  }
  ~FakeTree() {
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }
  FakeTree(const FakeTree&) = delete;
  FakeTree& operator=(const FakeTree&) = delete;

  [[nodiscard]] std::filesystem::path sys() const { return root_ / "sys"; }
  [[nodiscard]] std::filesystem::path dev() const { return root_ / "dev"; }

  static void write(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  static void write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    write(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  // What a connector's folder holds; connected, enabled, without EDID or bus unless told.
  struct Connector {
    std::string status = "connected";
    std::vector<std::uint8_t> edid;
    std::optional<int> ddcLink;   // a `ddc` link to this adapter
    std::optional<int> auxChild;  // an i2c-N folder inside the connector's
    bool enabled = true;
    std::string card;  // the graphics card's PCI address ("0000:01:00.0"); none: a plain folder

    Connector& withStatus(std::string text) { return set(status, std::move(text)); }
    Connector& withEdid(std::vector<std::uint8_t> bytes) { return set(edid, std::move(bytes)); }
    Connector& withDdcLink(int bus) { return set(ddcLink, std::optional<int>(bus)); }
    Connector& withAuxChild(int bus) { return set(auxChild, std::optional<int>(bus)); }
    Connector& withEnabled(bool on) { return set(enabled, on); }
    Connector& onCard(std::string address) { return set(card, std::move(address)); }

   private:
    template <class T>
    Connector& set(T& field, T value) {
      field = std::move(value);
      return *this;
    }
  };

  // class/drm/<sysfsName>/ with status, enabled, edid and the bus as asked; on a card, a link to
  // the connector's folder below the card's.
  void addConnector(const std::string& sysfsName, const Connector& connector) const {
    auto folder = sys() / "class" / "drm" / sysfsName;
    if (!connector.card.empty()) {
      const auto card = addPciDevice(connector.card, "0x030000");
      const auto drm = card / "drm" / "card0";
      addDevice(drm, "class/drm");
      folder = drm / sysfsName;
      addDevice(folder, "class/drm");
      std::filesystem::create_directories(sys() / "class" / "drm");
      std::filesystem::create_directory_symlink(std::filesystem::relative(folder, sys() / "class" / "drm"),
                                                sys() / "class" / "drm" / sysfsName);
    }
    write(folder / "status", connector.status + "\n");
    write(folder / "enabled", connector.enabled ? "enabled\n" : "disabled\n");
    write(folder / "edid", connector.edid);
    if (connector.ddcLink) {
      // Like the kernel's link: relative, into the devices tree.
      const auto adapter = sys() / "devices" / "pci0000:00" / ("i2c-" + std::to_string(*connector.ddcLink));
      write(adapter / "name", "i915 gmbus dpb\n");
      listAdapter(*connector.ddcLink, adapter);
      std::filesystem::create_directory_symlink(std::filesystem::relative(adapter, folder), folder / "ddc");
    }
    if (connector.auxChild) {
      const auto adapter = folder / ("i2c-" + std::to_string(*connector.auxChild));
      write(adapter / "name", "AUX\n");
      listAdapter(*connector.auxChild, adapter);
    }
  }

  // Adapter i2c-N with its name below a PCI device of the given class (a graphics card's
  // 0x030000 by default, the SMBus controller's 0x0c0500...), linked from bus/i2c/devices.
  void addAdapter(int bus, std::string_view name, const std::string& pciAddress = "0000:01:00.0",
                  const std::string& pciClass = "0x030000") const {
    const auto adapter = addPciDevice(pciAddress, pciClass) / ("i2c-" + std::to_string(bus));
    write(adapter / "name", std::string(name) + "\n");
    listAdapter(bus, adapter);
  }

  // bus/i2c/devices/i2c-N, now for the adapter in `folder`, as when the kernel gives a freed
  // number to the next adapter that registers.
  void listAdapter(int bus, const std::filesystem::path& folder) const {
    addDevice(folder, "bus/i2c");
    const auto listed = sys() / "bus" / "i2c" / "devices";
    std::filesystem::create_directories(listed);
    const auto entry = listed / ("i2c-" + std::to_string(bus));
    std::filesystem::remove(entry);
    std::filesystem::create_directory_symlink(std::filesystem::relative(folder, listed), entry);
  }

  // devices/pci0000:00/<address> with its class, a PCI device.
  [[nodiscard]] std::filesystem::path addPciDevice(const std::string& address, const std::string& pciClass) const {
    const auto device = sys() / "devices" / "pci0000:00" / address;
    write(device / "class", pciClass + "\n");
    addDevice(device, "bus/pci");
    return device;
  }

  // What makes a folder a device of a subsystem: its `subsystem` link.
  void addDevice(const std::filesystem::path& device, const std::string& subsystem) const {
    std::filesystem::create_directories(device);
    std::filesystem::create_directories(sys() / subsystem);
    std::error_code exists;
    std::filesystem::create_directory_symlink(std::filesystem::relative(sys() / subsystem, device),
                                              device / "subsystem", exists);
  }

  // What loading i2c-dev makes: its sysfs class.
  void loadI2cDev() const { std::filesystem::create_directories(sys() / "class" / "i2c-dev"); }

  // /dev/i2c-N with the given permission bits.
  void addNode(int bus, std::filesystem::perms perms = std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_write) const {
    const auto node = dev() / ("i2c-" + std::to_string(bus));
    write(node, "");
    std::filesystem::permissions(node, perms);
  }

 private:
  std::filesystem::path root_;
};

// Whether access() honours a file's mode for this process; it does not for root.
inline bool accessHonoursModes(const FakeTree& tree) {
  const auto probe = tree.dev() / "mode-probe";
  FakeTree::write(probe, "");
  std::filesystem::permissions(probe, std::filesystem::perms::none);
  const bool honoured = ::access(probe.c_str(), R_OK | W_OK) != 0;
  std::filesystem::remove(probe);
  return honoured;
}

struct EdidFields {
  std::string manufacturerId = "DEL";
  std::string name;        // display name descriptor, none when empty
  std::string serialText;  // serial number descriptor, none when empty
  std::uint16_t productCode = 0x4321;
  std::uint32_t serialNumber = 0;

  EdidFields& withManufacturerId(std::string id) { return set(manufacturerId, std::move(id)); }
  EdidFields& withName(std::string text) { return set(name, std::move(text)); }
  EdidFields& withSerialText(std::string text) { return set(serialText, std::move(text)); }
  EdidFields& withProductCode(std::uint16_t code) { return set(productCode, code); }
  EdidFields& withSerialNumber(std::uint32_t number) { return set(serialNumber, number); }

 private:
  template <class T>
  EdidFields& set(T& field, T value) {
    field = std::move(value);
    return *this;
  }
};

// A valid EDID base block with the given fields and a correct checksum.
inline std::vector<std::uint8_t> buildEdid(const EdidFields& fields) {
  std::vector<std::uint8_t> edid(128, 0);
  constexpr std::array<std::uint8_t, 8> kHeader{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  std::copy(kHeader.begin(), kHeader.end(), edid.begin());
  const auto letter = [&](std::size_t i) { return static_cast<unsigned>(fields.manufacturerId[i] - 'A' + 1); };
  const unsigned id = (letter(0) << 10) | (letter(1) << 5) | letter(2);
  edid[8] = static_cast<std::uint8_t>(id >> 8);
  edid[9] = static_cast<std::uint8_t>(id & 0xFF);
  edid[10] = static_cast<std::uint8_t>(fields.productCode & 0xFF);
  edid[11] = static_cast<std::uint8_t>(fields.productCode >> 8);
  for (std::size_t i = 0; i < 4; ++i) edid[12 + i] = static_cast<std::uint8_t>(fields.serialNumber >> (8 * i));
  edid[18] = 1;
  edid[19] = 4;
  const auto descriptor = [&](std::size_t offset, std::uint8_t tag, std::string_view text) {
    edid[offset + 3] = tag;
    for (std::size_t i = 0; i < 13; ++i) {
      // Text ends with a line feed and is padded with spaces.
      edid[offset + 5 + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : i == text.size() ? '\n' : ' ');
    }
  };
  descriptor(54, fields.name.empty() ? 0x10 : 0xFC, fields.name);
  descriptor(72, fields.serialText.empty() ? 0x10 : 0xFF, fields.serialText);
  descriptor(90, 0x10, "");
  descriptor(108, 0x10, "");
  unsigned sum = 0;
  for (std::size_t i = 0; i < 127; ++i) sum += edid[i];
  edid[127] = static_cast<std::uint8_t>((256 - sum % 256) % 256);
  return edid;
}

inline std::vector<std::uint8_t> edidNamed(std::string name, std::string manufacturerId = "DEL") {
  return buildEdid(EdidFields{}.withName(std::move(name)).withManufacturerId(std::move(manufacturerId)));
}

// Buses that answer at 0x50 with an EDID, counting every open and read. Set `holdOpen` to
// make opening wait until `release()`.
class FakeI2cBusOpener final : public I2cBusOpener {
 public:
  void serve(int bus, std::vector<std::uint8_t> edid) {
    const std::lock_guard lock(mutex_);
    edids_[bus] = std::move(edid);
  }
  void failOpen(int bus, int errorNumber) {
    const std::lock_guard lock(mutex_);
    openErrors_[bus] = errorNumber;
  }
  void holdOpen() {
    const std::lock_guard lock(mutex_);
    held_ = true;
  }
  void release() {
    {
      const std::lock_guard lock(mutex_);
      held_ = false;
    }
    changed_.notify_all();
  }
  // Waits in real time (two seconds at most) until an open is being held.
  bool waitUntilHolding() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(2), [&] { return holding_; });
  }
  [[nodiscard]] std::vector<int> opened() const {
    const std::lock_guard lock(mutex_);
    return opened_;
  }
  [[nodiscard]] int readsOf(int bus) const {
    const std::lock_guard lock(mutex_);
    const auto found = reads_.find(bus);
    return found == reads_.end() ? 0 : found->second;
  }

  std::unique_ptr<I2cDevice> open(int bus, int& errorNumber) override {
    std::unique_lock lock(mutex_);
    opened_.push_back(bus);
    if (held_) {
      holding_ = true;
      changed_.notify_all();
      // Bounded, so a fault that blocks the loop on the scan fails the test instead of hanging it.
      changed_.wait_for(lock, std::chrono::seconds(5), [&] { return !held_; });
    }
    const auto error = openErrors_.find(bus);
    if (error != openErrors_.end()) {
      errorNumber = error->second;
      return nullptr;
    }
    errorNumber = 0;
    return std::make_unique<Device>(*this, bus);
  }

 private:
  class Device final : public I2cDevice {
   public:
    Device(FakeI2cBusOpener& owner, int bus) : owner_(owner), bus_(bus) {}
    I2cResult write(std::uint8_t address, std::span<const std::uint8_t> bytes) override {
      const std::lock_guard lock(owner_.mutex_);
      if (address != 0x50 || !owner_.edids_.contains(bus_)) return I2cResult{ENXIO};
      offset_ = bytes.empty() ? std::size_t{0} : std::size_t{bytes[0]};
      return {};
    }
    I2cResult read(std::uint8_t address, std::span<std::uint8_t> bytes) override {
      const std::lock_guard lock(owner_.mutex_);
      ++owner_.reads_[bus_];
      const auto found = owner_.edids_.find(bus_);
      if (address != 0x50 || found == owner_.edids_.end()) return I2cResult{ENXIO};
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto at = offset_ + i;
        bytes[i] = at < found->second.size() ? found->second[at] : 0xFF;
      }
      return {};
    }

   private:
    FakeI2cBusOpener& owner_;
    int bus_;
    std::size_t offset_ = 0;
  };

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<int, std::vector<std::uint8_t>> edids_;
  std::map<int, int> openErrors_;
  std::map<int, int> reads_;
  std::vector<int> opened_;
  bool held_ = false;
  bool holding_ = false;
};

}  // namespace dravolin::testing_display
