#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "core/loop/event_loop.h"
#include "core/state/observable.h"
#include "features/controls/debounced_vcp_writer.h"
#include "features/controls/rows/vcp_action_confirmation.h"
#include "features/controls/rows/vcp_row_view.h"
#include "features/controls/vcp_read_scheduler.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/rules/vcp_state_view.h"
#include "features/monitors/specs/vcp_spec.h"
#include "features/monitors/vcp/vcp_cache_controller.h"
#include "features/monitors/vcp/vcp_service.h"

namespace dravolin {

// The setting rows of one monitor for a list of entries: what each row shows, followed live
// from the shared cache, and what a change of each does. Values the cache lacks are read after
// the frame (write-only actions are never read, nor rows the screen hides); slider changes are
// written after a pause, choices at once, and both carry the writes they imply; actions refresh
// what they reset. The owner decides which rows are enabled from the values of the codes it
// names as watched, which are followed but never read here.
class VcpEntryRowsController {
 public:
  // `view` answers the watched codes and nothing else.
  using EnableStateOf = std::function<VcpEntryEnableState(const VcpSpecEntry& entry, const VcpStateView& view)>;
  using PriorityNow = std::function<VcpPriority()>;
  // The rows the screen does not show (inside a closed group), asked with the watched values
  // that have one whenever they change.
  using HiddenRows = std::function<std::set<std::size_t>(const std::map<int, int>& watched)>;

  struct State {
    std::vector<VcpRowView> rows;  // one per entry, in order
    std::map<int, int> watched;    // the watched codes that have a value
    friend bool operator==(const State&, const State&) = default;
  };

  struct Config {
    std::vector<VcpEntryPtr> entries;
    std::set<int> watchedCodes;
    // Watched codes read here too when the cache lacks them (the others are left to the views
    // that own them).
    std::set<int> readWhenMissing;
    EnableStateOf enableState;
    PriorityNow priority;
    // Hidden rows are read once they show; none: every row shows.
    HiddenRows hiddenRows = nullptr;
    // A slider cannot work without a maximum; a frequency reports its value alone.
    VcpReadScheduler::ZeroMaximum zeroMaximum = VcpReadScheduler::ZeroMaximum::accepted;
  };

  // `spec` must outlive the controller (model tables live for the whole run).
  VcpEntryRowsController(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                         std::shared_ptr<VcpService> service, Monitor monitor, const VcpSpec& spec, Config config);
  ~VcpEntryRowsController();
  VcpEntryRowsController(const VcpEntryRowsController&) = delete;
  VcpEntryRowsController& operator=(const VcpEntryRowsController&) = delete;

  [[nodiscard]] const State& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const State&)> listener) {
    return state_.subscribe(std::move(listener));
  }
  [[nodiscard]] const std::vector<VcpEntryPtr>& entries() const { return entries_; }
  [[nodiscard]] const Monitor& monitor() const { return monitor_; }
  [[nodiscard]] const VcpSpec& spec() const { return *spec_; }
  // A new record of the same monitor (a later enumeration): its HDR state may have changed.
  void setMonitor(Monitor monitor);

  // The owner shows or hides other rows now (a group opened or closed): the rows that came
  // into view and lack their value are read.
  void updateHiddenRows();

  // A slider or stepper of row `row` moved: shown at once, written after the pause.
  void change(std::size_t row, std::uint32_t value);
  // A choice of row `row` was picked: shown and written at once.
  void changeNow(std::size_t row, std::uint32_t value);
  // Sub-setting `subField` of composite row `row` set to `value`: only its bits of the whole
  // value change; a continuous sub-setting is written after the pause, a choice at once.
  // Switching static screen detection on reads the setting again half a second later (the
  // monitor fills in the sub-settings); switching it off drops what was still waiting.
  void changeSubField(std::size_t row, std::size_t subField, int value);
  // What to ask before pressing the action `value` of row `row`, if anything.
  [[nodiscard]] std::optional<VcpActionConfirmation> confirmationFor(std::size_t row, int value) const;
  // Presses the action (after its confirmation): written at once, then the settings it resets
  // are read again once the monitor has settled.
  void trigger(std::size_t row, int value);

  // Ends the rows: waiting slider values are written at once (the cache already shows them),
  // queued reads are withdrawn, and on the next turn of the loop the entries still loading are
  // removed so the next viewer reads them again. Later calls do nothing; runs on destruction.
  void dispose();
  [[nodiscard]] bool isDisposed() const { return disposed_; }

 private:
  void watch();
  void onRowEntry(std::size_t row);
  void ensureValue(std::size_t row);
  void refreshProcedure(std::size_t row);
  [[nodiscard]] VcpRowView viewOf(std::size_t row) const;
  void publish();
  void applySideEffects(int code);
  void write(int code, std::uint32_t value);
  void rereadStaticScreenDetection();
  [[nodiscard]] const VcpSpecEntry* entryAt(std::size_t row) const;
  [[nodiscard]] std::vector<int> codesOf(std::size_t row) const;

  EventLoop& loop_;
  std::shared_ptr<VcpCacheController> cache_;
  std::shared_ptr<VcpService> service_;
  Monitor monitor_;
  const VcpSpec* spec_;
  std::vector<VcpEntryPtr> entries_;
  std::set<int> watchedCodes_;
  std::set<int> readWhenMissing_;
  EnableStateOf enableState_;
  PriorityNow priority_;
  HiddenRows hiddenRows_;
  std::set<std::size_t> hidden_;
  std::unique_ptr<VcpReadScheduler> reads_;
  DebouncedVcpWriter writes_;
  std::map<int, int> watchedValues_;
  std::set<std::size_t> refreshing_;  // procedures whose old readings are being dropped
  Timer staticScreenReread_;
  std::vector<Subscription> watches_;
  Observable<State> state_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool disposed_ = false;
};

}  // namespace dravolin
