#include "platform/linux/display/drm_connectors.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/linux/display/i2c_adapters.h"

namespace dravolin {
namespace {

// The first word of a sysfs attribute; "" when it cannot be read.
std::string readWord(const std::filesystem::path& file) {
  std::ifstream stream(file);
  std::string word;
  stream >> word;
  return word;
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// "card0-DP-1" → card 0 and "DP-1"; none for the card's own entry ("card0") and other names.
std::optional<std::pair<int, std::string>> splitConnectorName(std::string_view sysfsName) {
  if (!sysfsName.starts_with("card")) return std::nullopt;
  const auto dash = sysfsName.find('-');
  if (dash == std::string_view::npos || dash + 1 == sysfsName.size()) return std::nullopt;
  int card = 0;
  const auto digits = sysfsName.substr(4, dash - 4);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), card);
  if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return std::pair{card, std::string(sysfsName.substr(dash + 1))};
}

// Runs of digits compare by value, everything else character by character.
bool naturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      const auto runEnd = [](std::string_view s, std::size_t from) {
        while (from < s.size() && isDigit(s[from])) ++from;
        return from;
      };
      const auto endA = runEnd(a, i);
      const auto endB = runEnd(b, j);
      auto digitsA = a.substr(i, endA - i);
      auto digitsB = b.substr(j, endB - j);
      digitsA.remove_prefix(std::min(digitsA.find_first_not_of('0'), digitsA.size() - 1));
      digitsB.remove_prefix(std::min(digitsB.find_first_not_of('0'), digitsB.size() - 1));
      if (digitsA.size() != digitsB.size()) return digitsA.size() < digitsB.size();
      if (digitsA != digitsB) return digitsA < digitsB;
      i = endA;
      j = endB;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  return a.size() - i < b.size() - j;
}

std::optional<int> ddcBusOf(const std::filesystem::path& connector) {
  std::error_code error;
  const auto link = std::filesystem::read_symlink(connector / "ddc", error);
  if (!error) {
    if (auto bus = i2cBusNumber(link.filename().string())) return bus;
  }
  // Without a link, a DisplayPort connector's AUX channel sits inside its folder. Take the
  // lowest number should a driver ever register more than one.
  std::optional<int> lowest;
  for (const auto& entry : std::filesystem::directory_iterator(connector, error)) {
    const auto bus = i2cBusNumber(entry.path().filename().string());
    if (bus && (!lowest || *bus < *lowest)) lowest = bus;
  }
  return lowest;
}

}  // namespace

std::optional<int> i2cBusNumber(std::string_view adapterName) {
  if (!adapterName.starts_with("i2c-")) return std::nullopt;
  const auto digits = adapterName.substr(4);
  int bus = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bus);
  if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty() || bus < 0) return std::nullopt;
  return bus;
}

std::vector<DrmConnector> readConnectedDrmConnectors(const std::filesystem::path& sysfsRoot) {
  std::vector<std::pair<int, DrmConnector>> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(sysfsRoot / "class" / "drm", error)) {
    const auto sysfsName = entry.path().filename().string();
    auto split = splitConnectorName(sysfsName);
    if (!split) continue;
    const auto& folder = entry.path();
    if (readWord(folder / "status") != "connected") continue;
    DrmConnector connector;
    connector.sysfsName = sysfsName;
    connector.name = std::move(split->second);
    connector.enabled = readWord(folder / "enabled") == "enabled";
    connector.edid = readBytes(folder / "edid");
    connector.bus = ddcBusOf(folder);
    std::error_code unresolved;
    if (const auto device = std::filesystem::canonical(folder, unresolved); !unresolved) {
      connector.displayDevice = displayDeviceOf(device);
    }
    found.emplace_back(split->first, std::move(connector));
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return naturalLess(a.second.name, b.second.name);
  });
  std::vector<DrmConnector> connectors;
  connectors.reserve(found.size());
  for (auto& [card, connector] : found) connectors.push_back(std::move(connector));
  return connectors;
}

std::string noConnectedDrmConnectorReason(const std::filesystem::path& sysfsRoot) {
  const auto folder = sysfsRoot / "class" / "drm";
  std::size_t connectors = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!splitConnectorName(entry.path().filename().string())) continue;
    if (readWord(entry.path() / "status") == "connected") return {};
    ++connectors;
  }
  if (connectors == 0) {
    return "no DRM connectors found in " + folder.string() +
           ", so no monitor is attached or the display driver exposes none";
  }
  return "none of the " + std::to_string(connectors) + " DRM connectors in " + folder.string() +
         " has a monitor connected: check the cables and that the monitors are switched on";
}

}  // namespace dravolin
