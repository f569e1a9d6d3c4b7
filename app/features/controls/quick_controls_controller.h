#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/locale/app_localizations.h"
#include "core/loop/event_loop.h"
#include "core/state/observable.h"
#include "features/controls/debounced_vcp_writer.h"
#include "features/controls/quick_controls_enable_state.h"
#include "features/controls/vcp_read_scheduler.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/specs/vcp_spec.h"
#include "features/monitors/vcp/vcp_cache_controller.h"
#include "features/monitors/vcp/vcp_service.h"

namespace dravolin {

// One slider of the quick controls as its row needs it.
struct QuickSliderState {
  int code = 0;
  StringKey label = StringKey::quickSettingsBrightness;
  std::optional<VcpCacheEntry> entry;  // none until the cache has one
  VcpEntryEnableState enable;
  friend bool operator==(const QuickSliderState&, const QuickSliderState&) = default;
};

struct QuickControlsState {
  QuickSliderState brightness;
  QuickSliderState contrast;
  bool hdrActive = false;
  friend bool operator==(const QuickControlsState&, const QuickControlsState&) = default;
};

// The brightness and contrast controls of the quick settings card for one monitor that
// answers DDC/CI. Both codes are offered whatever the model. It reads what the cache lacks,
// writes slider changes after a pause, and locks the sliders by the HDR state and the
// dependency rules, following the watched values live. One instance per monitor: a different
// monitor gets a new instance, and the old one cleans up after itself when destroyed.
class QuickControlsController {
 public:
  // `cardVisible` is asked each time a read or write is sent: high priority while the card is
  // shown, low while it is hidden. `spec` must outlive the controller (model tables live for
  // the whole run).
  QuickControlsController(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                          std::shared_ptr<VcpService> service, Monitor monitor, const VcpSpec& spec,
                          std::function<bool()> cardVisible);
  ~QuickControlsController();
  QuickControlsController(const QuickControlsController&) = delete;
  QuickControlsController& operator=(const QuickControlsController&) = delete;

  [[nodiscard]] const QuickControlsState& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const QuickControlsState&)> listener) {
    return state_.subscribe(std::move(listener));
  }
  [[nodiscard]] const Monitor& monitor() const { return monitor_; }
  [[nodiscard]] VcpPriority priority() const;

  // A slider moved to `value`: the cache shows it at once, the monitor gets it after the pause.
  void onChanged(int code, std::uint32_t value);

  // A new record for the same monitor (same id) after a refresh: the HDR state or the
  // model table may have changed.
  void update(Monitor monitor, const VcpSpec& spec);

  // Ends the controls: pending writes are sent at once (the cache already shows those values,
  // so dropping them would leave it showing what the monitor never got), queued reads are
  // withdrawn, and on the next turn of the loop the entries still loading are removed so that
  // the next viewer reads them again instead of waiting for a read nobody will finish.
  // Runs on destruction too; a second call does nothing.
  void dispose();
  [[nodiscard]] bool isDisposed() const { return disposed_; }

 private:
  void watchCodes();
  void onSliderEntry(int code, const VcpCacheEntry* entry);
  void onWatchedEntry(int code, const VcpCacheEntry* entry);
  void publish();

  EventLoop& loop_;
  std::shared_ptr<VcpCacheController> cache_;
  std::shared_ptr<VcpService> service_;
  Monitor monitor_;
  const VcpSpec* spec_;
  std::function<bool()> cardVisible_;
  QuickControlsCodes codes_;
  std::unique_ptr<VcpReadScheduler> reads_;
  DebouncedVcpWriter writes_;
  std::map<int, std::optional<VcpCacheEntry>> sliders_;
  std::map<int, int> watchedValues_;
  std::vector<Subscription> watches_;
  Observable<QuickControlsState> state_;
  bool disposed_ = false;
};

}  // namespace dravolin
