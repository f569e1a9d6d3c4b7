#pragma once

#include <functional>
#include <memory>

#include "core/loop/event_loop.h"
#include "core/providers/provider_container.h"
#include "core/state/observable.h"
#include "features/controls/quick_controls_controller.h"
#include "features/controls/quick_settings_body.h"
#include "features/monitors/providers/selected_monitor.h"
#include "features/monitors/specs/effective_vcp_spec_provider.h"

namespace dravolin {

struct QuickSettingsBody {
  QuickSettingsBodyKind kind = QuickSettingsBodyKind::noMonitor;
  std::shared_ptr<const Monitor> monitor;  // none for noMonitor
  friend bool operator==(const QuickSettingsBody&, const QuickSettingsBody&) = default;
};

// The body of the quick settings card: follows the selected monitor and owns the quick
// controls of the monitor shown. The controls are recreated when another monitor is selected
// and ended when the monitor loses DDC/CI, the selection empties or the card goes away; a new
// record of the same monitor is handed to the existing controls. A view that still holds
// controls that have ended reaches nothing: ended controls ignore every change.
class QuickSettingsCardController {
 public:
  QuickSettingsCardController(EventLoop& loop, SelectedMonitor& selected, EffectiveVcpSpecFamily& specs,
                              std::shared_ptr<VcpCacheController> cache, std::shared_ptr<VcpService> service,
                              std::function<bool()> cardVisible);
  ~QuickSettingsCardController();
  QuickSettingsCardController(const QuickSettingsCardController&) = delete;
  QuickSettingsCardController& operator=(const QuickSettingsCardController&) = delete;

  [[nodiscard]] const QuickSettingsBody& body() const { return body_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const QuickSettingsBody&)> listener) {
    return body_.subscribe(std::move(listener));
  }
  // The controls of the monitor shown; null unless the body shows controls.
  [[nodiscard]] std::shared_ptr<QuickControlsController> controls() const { return controls_; }
  [[nodiscard]] VcpPriority priority() const;

 private:
  void onSelected(const std::shared_ptr<const Monitor>& monitor);
  void endControls();

  EventLoop& loop_;
  EffectiveVcpSpecFamily& specs_;
  std::shared_ptr<VcpCacheController> cache_;
  std::shared_ptr<VcpService> service_;
  std::function<bool()> cardVisible_;
  std::shared_ptr<QuickControlsController> controls_;
  Observable<QuickSettingsBody> body_;
  Subscription selectedSubscription_;
};

// The card's body over the application's providers. `cardVisible` reports whether the card is
// shown (the home screen's quick-settings visibility).
std::unique_ptr<QuickSettingsCardController> makeQuickSettingsCardController(ProviderContainer& container,
                                                                             std::function<bool()> cardVisible);

}  // namespace dravolin
