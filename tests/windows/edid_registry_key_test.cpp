#include "platform/windows/edid_registry_key.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dravolin {
namespace {

TEST(EdidRegistryKey, TheInterfacePathBecomesTheDeviceInstanceKey) {
  struct Case {
    std::string path;
    std::optional<std::string> key;
  };
  const Case cases[] = {
      {R"(\\?\DISPLAY#ORV2701#5&1c4d2a7f&0&UID4352#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7})",
       R"(SYSTEM\CurrentControlSet\Enum\DISPLAY\ORV2701\5&1c4d2a7f&0&UID4352\Device Parameters)"},
      // Without an interface class the rest of the path is used whole.
      {R"(\\?\DISPLAY#Default_Monitor#0000&0000)", R"(SYSTEM\CurrentControlSet\Enum\DISPLAY\Default_Monitor\0000&0000\Device Parameters)"},
      // Cut at the first "#{" only.
      {R"(\\?\DISPLAY#A#B#{x}#{y})", R"(SYSTEM\CurrentControlSet\Enum\DISPLAY\A\B\Device Parameters)"},
      {R"(DISPLAY#ORV2701#5&1c4d2a7f&0&UID4352#{e6f07b5f})", std::nullopt},
      {R"(\\.\DISPLAY1\Monitor0)", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [path, key] : cases) EXPECT_EQ(edidRegistryKeyFromDeviceId(path), key) << path;
}

}  // namespace
}  // namespace dravolin
