#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/loop/event_loop.h"
#include "features/controls/debounced_vcp_writer.h"
#include "features/controls/quick_controls_enable_state.h"
#include "features/controls/vcp_read_scheduler.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/rules/vcp_entry_enable_state.h"
#include "features/monitors/specs/vcp_spec.h"
#include "features/monitors/vcp/vcp_cache_controller.h"
#include "features/monitors/vcp/vcp_service.h"

namespace dravolin {

// Brightness or contrast of one monitor, adjusted from outside its screens (the linked
// slider, a hotkey). It shares the cache with every view, reads the code and the codes that
// lock it when the cache lacks them, answers whether the dependency rules and the HDR state
// lock it now, and writes like a slider: the cache follows each change at once, the monitor
// gets the latest value once the changes pause. Everything goes ahead of other traffic.
class MonitorLevelChannel {
 public:
  struct Level {
    std::uint32_t value = 0;
    std::uint32_t maximum = 0;
  };

  // `code` is kBrightnessCode or kContrastCode; `spec` outlives the channel (model tables
  // live for the whole run).
  MonitorLevelChannel(EventLoop& loop, std::shared_ptr<VcpCacheController> cache, std::shared_ptr<VcpService> service,
                      Monitor monitor, const VcpSpec& spec, int code);
  // Sends what still waits: the cache already shows it.
  ~MonitorLevelChannel();
  MonitorLevelChannel(const MonitorLevelChannel&) = delete;
  MonitorLevelChannel& operator=(const MonitorLevelChannel&) = delete;

  [[nodiscard]] const Monitor& monitor() const { return monitor_; }
  [[nodiscard]] int code() const { return code_; }
  // Schedules reads of the code and of its lock codes that the cache lacks.
  void readMissing();
  // The current value and maximum, once read.
  [[nodiscard]] std::optional<Level> level() const;
  // Unknown lock values never lock.
  [[nodiscard]] VcpEntryEnableState enableState() const;
  // Clamped to the maximum when it is known. Ignored while locked.
  void set(std::uint32_t value);

 private:
  std::shared_ptr<VcpCacheController> cache_;
  Monitor monitor_;
  const VcpSpec& spec_;
  int code_;
  QuickControlsCodes codes_;
  VcpReadScheduler reads_;
  DebouncedVcpWriter writer_;
};

}  // namespace dravolin
