// libFuzzer target: whatever a monitor sends back, decoding a Get VCP Feature reply must not
// crash, and a reply it accepts must be exactly what the frame's bytes say.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>

#include "platform/linux/ddc/ddc_ci_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the code asked about; the rest is what the read returned.
  const std::uint8_t requested = data[0];
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  const auto decoded = dravolin::decodeGetVcpReply(bytes, requested);
  if (const auto* reply = std::get_if<dravolin::VcpFeatureReply>(&decoded)) {
    if (bytes.size() < dravolin::kGetVcpReplySize) std::abort();
    if (reply->code != requested || bytes[4] != requested || bytes[3] != dravolin::kVcpResultNoError) std::abort();
    if (reply->maximum != ((bytes[6] << 8) | bytes[7]) || reply->current != ((bytes[8] << 8) | bytes[9])) std::abort();
    if (dravolin::ddcCiChecksum(dravolin::kDdcCiHostAddress, bytes.first(dravolin::kGetVcpReplySize)) != 0) {
      std::abort();
    }
  }
  return 0;
}
