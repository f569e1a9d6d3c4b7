#include "platform/windows/edid_registry_key.h"

#include <algorithm>

namespace dravolin {

std::optional<std::string> edidRegistryKeyFromDeviceId(std::string_view interfacePath) {
  constexpr std::string_view kPrefix = R"(\\?\)";
  if (!interfacePath.starts_with(kPrefix)) return std::nullopt;
  auto instance = interfacePath.substr(kPrefix.size());
  if (const auto classStart = instance.find("#{"); classStart != std::string_view::npos) {
    instance = instance.substr(0, classStart);
  }
  std::string key(instance);
  std::replace(key.begin(), key.end(), '#', '\\');
  return R"(SYSTEM\CurrentControlSet\Enum\)" + key + R"(\Device Parameters)";
}

}  // namespace dravolin
