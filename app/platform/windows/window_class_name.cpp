#include "platform/windows/window_class_name.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace dravolin {

std::string timeStampedClassName(std::string_view prefix) {
  static std::atomic<std::int64_t> lastStamp{0};
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  std::int64_t last = lastStamp.load();
  std::int64_t stamp = 0;
  do {
    stamp = std::max(now, last + 1);
  } while (!lastStamp.compare_exchange_weak(last, stamp));
  return std::string(prefix) + std::to_string(stamp);
}

}  // namespace dravolin
