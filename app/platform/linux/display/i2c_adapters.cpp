#include "platform/linux/display/i2c_adapters.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "platform/linux/display/drm_connectors.h"

namespace dravolin {
namespace {

std::string readLine(const std::filesystem::path& file) {
  std::ifstream stream(file);
  std::string line;
  std::getline(stream, line);
  return line;
}

// The subsystem a device folder belongs to ("pci", "drm", "i2c"...), "" for a plain folder.
std::string subsystemOf(const std::filesystem::path& device) {
  std::error_code error;
  const auto link = std::filesystem::read_symlink(device / "subsystem", error);
  return error ? std::string() : link.filename().string();
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return text;
}

std::optional<I2cAdapter> adapterAt(const std::filesystem::path& entry, int bus) {
  std::error_code error;
  const auto device = std::filesystem::canonical(entry, error);
  if (error) return std::nullopt;
  return I2cAdapter{bus, readLine(device / "name"), device, displayDeviceOf(device)};
}

}  // namespace

std::filesystem::path displayDeviceOf(const std::filesystem::path& device) {
  std::filesystem::path drm;
  for (auto folder = device; folder.has_relative_path(); folder = folder.parent_path()) {
    const auto subsystem = subsystemOf(folder);
    if (subsystem == "pci" && readLine(folder / "class").starts_with("0x03")) return folder;
    if (subsystem == "drm") drm = folder;
    if (folder.filename() == "devices") break;
  }
  return drm;
}

std::vector<I2cAdapter> listI2cAdapters(const std::filesystem::path& sysfsRoot) {
  std::vector<I2cAdapter> adapters;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(sysfsRoot / "bus" / "i2c" / "devices", error)) {
    // Client devices ("0-0050") live in the same folder; adapters alone are named i2c-N.
    const auto bus = i2cBusNumber(entry.path().filename().string());
    if (!bus) continue;
    if (auto adapter = adapterAt(entry.path(), *bus)) adapters.push_back(std::move(*adapter));
  }
  std::sort(adapters.begin(), adapters.end(), [](const auto& a, const auto& b) { return a.bus < b.bus; });
  return adapters;
}

std::optional<I2cAdapter> readI2cAdapter(const std::filesystem::path& sysfsRoot, int bus) {
  return adapterAt(sysfsRoot / "bus" / "i2c" / "devices" / ("i2c-" + std::to_string(bus)), bus);
}

bool isDisplayBus(const I2cAdapter& adapter) {
  return !adapter.displayDevice.empty() && !lowerCase(adapter.name).starts_with("amdgpu smu");
}

}  // namespace dravolin
