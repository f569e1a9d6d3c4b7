#pragma once

#include <map>
#include <mutex>

namespace dravolin {

// One lock per I2C bus, held for a whole exchange (a DDC/CI request and its reply, an EDID
// offset and its read), so exchanges from different threads never interleave on one bus.
// Thread-safe.
class I2cBusLocks {
 public:
  std::mutex& of(int bus) {
    const std::lock_guard lock(guard_);
    return locks_[bus];  // map nodes never move, so the reference stays good
  }

 private:
  std::mutex guard_;
  std::map<int, std::mutex> locks_;
};

}  // namespace dravolin
