#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/providers/provider_container.h"
#include "core/state/observable.h"

namespace dravolin {

// The id of the monitor the user brought to the front, or none before any choice. It keeps
// an id whose monitor vanished, so that the monitor is selected again when it comes back.
class SelectedMonitorIdController {
 public:
  [[nodiscard]] const std::optional<std::string>& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const std::optional<std::string>&)> listener) {
    return state_.subscribe(std::move(listener));
  }

  void set(std::optional<std::string> monitorId) { state_.set(std::move(monitorId)); }

 private:
  Observable<std::optional<std::string>> state_;
};

inline const Provider<SelectedMonitorIdController> selectedMonitorIdProvider{
    "selectedMonitorIdProvider", [](ProviderContainer&) { return std::make_shared<SelectedMonitorIdController>(); }};

}  // namespace dravolin
