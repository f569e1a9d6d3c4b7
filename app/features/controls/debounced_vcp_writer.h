#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "core/loop/event_loop.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/vcp/vcp_cache_controller.h"
#include "features/monitors/vcp/vcp_service.h"

namespace dravolin {

// Turns a stream of slider movements into few DDC/CI writes. Each change shows in the cache
// at once, so every view of the code follows the slider; the write waits until the changes of
// that code pause for 180 ms and then sends only the latest value. Each code has its own
// timer, so moving one slider never delays the other's write.
class DebouncedVcpWriter {
 public:
  static constexpr Duration kQuietPeriod = std::chrono::milliseconds(180);
  using PriorityNow = std::function<VcpPriority()>;

  DebouncedVcpWriter(EventLoop& loop, std::shared_ptr<VcpCacheController> cache, std::shared_ptr<VcpService> service,
                     Monitor monitor, PriorityNow priority);
  DebouncedVcpWriter(const DebouncedVcpWriter&) = delete;
  DebouncedVcpWriter& operator=(const DebouncedVcpWriter&) = delete;

  void change(int code, std::uint32_t value);
  [[nodiscard]] bool hasPending(int code) const;
  // Sends every waiting value now.
  void flush();
  // Forgets every waiting value, or the one of `code`.
  void cancel();
  void cancel(int code) { pending_.erase(code); }
  // Called after each write this writer sends, with its code (for the writes a write implies).
  void setAfterWrite(std::function<void(int code)> afterWrite) { afterWrite_ = std::move(afterWrite); }
  void setMonitor(Monitor monitor) { monitor_ = std::move(monitor); }

 private:
  struct Pending {
    Timer timer;
    std::uint32_t value = 0;
  };

  void write(int code, std::uint32_t value);

  EventLoop& loop_;
  std::shared_ptr<VcpCacheController> cache_;
  std::shared_ptr<VcpService> service_;
  Monitor monitor_;
  PriorityNow priority_;
  std::function<void(int code)> afterWrite_;
  std::map<int, Pending> pending_;
};

}  // namespace dravolin
