#include "platform/linux/display/ddc_bus_finder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "platform/linux/display/drm_connectors.h"

namespace dravolin {
namespace {

constexpr std::uint8_t kEdidAddress = 0x50;

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return lower;
}

std::string readLine(const std::filesystem::path& file) {
  std::ifstream stream(file);
  std::string line;
  std::getline(stream, line);
  return line;
}

}  // namespace

std::vector<I2cAdapter> listI2cAdapters(const std::filesystem::path& sysfsRoot) {
  std::vector<I2cAdapter> adapters;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(sysfsRoot / "bus" / "i2c" / "devices", error)) {
    // Client devices ("0-0050") live in the same folder; adapters alone are named i2c-N.
    const auto bus = i2cBusNumber(entry.path().filename().string());
    if (!bus) continue;
    adapters.push_back(I2cAdapter{*bus, readLine(entry.path() / "name")});
  }
  std::sort(adapters.begin(), adapters.end(), [](const auto& a, const auto& b) { return a.bus < b.bus; });
  return adapters;
}

bool mayCarryDdc(std::string_view adapterName) {
  const auto name = lowerCase(adapterName);
  // "SMBus I801 adapter", "SMBus PIIX4 adapter port 0", "SMBus nForce2", "SMBus iSMT"...
  // "Synopsys DesignWare I2C adapter" (Intel LPSS, AMD, most SoCs), device-tree controllers
  // ("soc:i2c@..."), the amdgpu SMU bus with the board's RAS EEPROM at 0x50, USB bridges.
  static constexpr std::array<std::string_view, 9> kRefused{
      "smbus", "i801", "piix4", "designware", "soc:", "amdgpu smu", "cp2112", "mcp2221", "i2c-stub",
  };
  return std::none_of(kRefused.begin(), kRefused.end(),
                      [&](std::string_view marker) { return name.find(marker) != std::string::npos; });
}

DdcBusFinder::DdcBusFinder(std::vector<I2cAdapter> adapters, std::shared_ptr<I2cBusOpener> opener)
    : opener_(std::move(opener)) {
  std::sort(adapters.begin(), adapters.end(), [](const auto& a, const auto& b) { return a.bus < b.bus; });
  for (const auto& adapter : adapters) {
    if (mayCarryDdc(adapter.name)) buses_.push_back(adapter.bus);
  }
}

void DdcBusFinder::exclude(int bus) { excluded_.insert(bus); }

std::optional<int> DdcBusFinder::findBus(std::span<const std::uint8_t> edid) {
  if (edid.size() < std::tuple_size_v<Block>) return std::nullopt;
  const auto wanted = edid.first<std::tuple_size_v<Block>>();
  for (const int bus : buses_) {
    if (excluded_.contains(bus)) continue;
    const auto& block = edidOf(bus);
    if (block && std::equal(block->begin(), block->end(), wanted.begin())) {
      excluded_.insert(bus);
      return bus;
    }
  }
  return std::nullopt;
}

const std::optional<DdcBusFinder::Block>& DdcBusFinder::edidOf(int bus) {
  const auto known = read_.find(bus);
  if (known != read_.end()) return known->second;
  auto& block = read_[bus];
  int openError = 0;
  const auto device = opener_->open(bus, openError);
  if (!device) {
    if ((openError == EACCES || openError == EPERM) && !deniedBus_) deniedBus_ = bus;
    return block;
  }
  // Set the EDID's address pointer to 0, then read the base block from there.
  const std::array<std::uint8_t, 1> offset{0};
  Block bytes{};
  if (device->write(kEdidAddress, offset).ok() && device->read(kEdidAddress, bytes).ok()) block = bytes;
  return block;
}

}  // namespace dravolin
