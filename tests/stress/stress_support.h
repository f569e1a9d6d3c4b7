#pragma once

#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>

#include "core/loop/event_loop.h"
#include "features/monitors/specs/image_mode_delay.h"
#include "features/monitors/vcp/vcp_cache_entry.h"

namespace dravolin::stress {

inline constexpr auto kImageMode = static_cast<std::uint8_t>(kVcpImageModeCode);

// A virtual time for messages.
inline std::string at(TimePoint time) { return std::to_string(time.time_since_epoch().count()) + " us"; }

inline std::string describeEntry(const VcpCacheEntry* entry) {
  if (entry == nullptr) return "absent";
  std::ostringstream text;
  text << "{loading " << entry->loading << ", value " << (entry->value ? std::to_string(*entry->value) : "none")
       << ", maximum " << (entry->maximum ? std::to_string(*entry->maximum) : "none") << ", error "
       << entry->error.value_or("none") << "}";
  return text.str();
}

// Polls `condition` for up to five seconds of real time.
template <class Condition>
bool eventually(Condition condition) {
  for (int i = 0; i < 5000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condition();
}

}  // namespace dravolin::stress
