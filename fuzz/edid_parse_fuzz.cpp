// libFuzzer target: whatever bytes a monitor's EDID holds, parsing must not crash, and a block
// it accepts must give a three-letter maker and a name no longer than a descriptor holds (13
// ISO 8859-1 characters, at most two bytes each in UTF-8).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "features/monitors/edid/edid_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kNameBytesLimit = 2 * 13;
  const auto edid = dravolin::EdidData::parse(std::span<const std::uint8_t>(data, size));
  if (!edid) return 0;
  if (size < dravolin::EdidData::kBaseBlockSize || edid->manufacturerId.size() != 3) std::abort();
  if (const auto name = edid->monitorName(); name && name->size() > kNameBytesLimit) std::abort();
  return 0;
}
