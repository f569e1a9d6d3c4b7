#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/loop/event_loop.h"
#include "core/state/observable.h"
#include "features/controls/quick_controls_enable_state.h"
#include "features/controls/rows/setting_rows.h"
#include "features/controls/rows/vcp_entry_rows_controller.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/specs/vcp_spec.h"
#include "features/monitors/vcp/vcp_cache_controller.h"
#include "features/monitors/vcp/vcp_service.h"

namespace dravolin {

// The rows of the quick settings card for one monitor that answers DDC/CI: brightness and
// contrast, offered whatever the model, and the input source of the maker's models. They are
// setting rows like a tab's, with three differences: the sliders are locked by the HDR state
// and the dependency rules (the input source never is), their reads count a maximum of 0 as a
// failure, and everything goes ahead of other traffic while the card is on screen. One
// instance per monitor: a different monitor gets a new instance, and the old one cleans up
// after itself when destroyed.
class QuickControlsController final : public SettingRows {
 public:
  // `cardVisible` is asked each time a read or write is sent: high priority while the card is
  // shown, low while it is hidden. `spec` must outlive the controller (model tables live for
  // the whole run).
  QuickControlsController(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                          std::shared_ptr<VcpService> service, Monitor monitor, const VcpSpec& spec,
                          std::function<bool()> cardVisible);
  QuickControlsController(const QuickControlsController&) = delete;
  QuickControlsController& operator=(const QuickControlsController&) = delete;

  [[nodiscard]] const SettingRowsState& state() const override { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const SettingRowsState&)> listener) override {
    return state_.subscribe(std::move(listener));
  }
  [[nodiscard]] VcpEntryRowsController& rows() override { return rows_; }
  [[nodiscard]] const VcpEntryRowsController& rows() const override { return rows_; }
  [[nodiscard]] bool isOpen(const CategoryItem&) const override { return true; }
  void toggleGroup(const std::string&) override {}

  [[nodiscard]] const Monitor& monitor() const { return rows_.monitor(); }
  [[nodiscard]] const VcpSpec& spec() const { return rows_.spec(); }
  [[nodiscard]] VcpPriority priority() const;
  // The row of `code`, if the card shows one.
  [[nodiscard]] const VcpRowView* row(int code) const;

  // A slider of `code` moved to `value`: the cache shows it at once, the monitor gets it
  // after the pause.
  void onChanged(int code, std::uint32_t value);

  // A new record of the same monitor after a refresh: its HDR state may have changed.
  void update(Monitor monitor) { rows_.setMonitor(std::move(monitor)); }

  // Ends the controls: pending writes are sent at once (the cache already shows those values,
  // so dropping them would leave it showing what the monitor never got), queued reads are
  // withdrawn, and on the next turn of the loop the entries still loading are removed so that
  // the next viewer reads them again instead of waiting for a read nobody will finish.
  // Runs on destruction too; a second call does nothing.
  void dispose() { rows_.dispose(); }
  [[nodiscard]] bool isDisposed() const { return rows_.isDisposed(); }

 private:
  // The model's codes are worked out once: the locks consult them on every change.
  QuickControlsController(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                          std::shared_ptr<VcpService> service, Monitor monitor, const VcpSpec& spec,
                          std::function<bool()> cardVisible, const QuickControlsCodes& codes);
  void publish(const VcpEntryRowsController::State& rows);

  std::function<bool()> cardVisible_;
  VcpEntryRowsController rows_;
  Observable<SettingRowsState> state_;
  Subscription rowsSubscription_;
};

}  // namespace dravolin
