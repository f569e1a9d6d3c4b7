// libFuzzer target: whatever bytes settings.json holds, decoding must neither crash nor
// produce settings that do not survive being written and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/settings/app_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto settings = dravolin::decodeSettingsText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (settings) {
    const auto reread = dravolin::decodeSettingsText(settings->toJson().dump());
    if (!reread || !(*reread == *settings)) std::abort();
  }
  return 0;
}
