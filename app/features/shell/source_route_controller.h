#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/providers/provider_container.h"
#include "core/state/observable.h"

namespace dravolin {

// The page to go back to from the preferences page, or none.
class SourceRouteController {
 public:
  [[nodiscard]] const std::optional<std::string>& state() const { return route_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const std::optional<std::string>&)> listener) {
    return route_.subscribe(std::move(listener));
  }

  void set(std::optional<std::string> route) { route_.set(std::move(route)); }
  // Hands out the route and forgets it.
  std::optional<std::string> consume() {
    auto route = route_.value();
    route_.set(std::nullopt);
    return route;
  }

 private:
  Observable<std::optional<std::string>> route_;
};

inline const Provider<SourceRouteController> sourceRouteProvider{
    "sourceRouteProvider", [](ProviderContainer&) { return std::make_shared<SourceRouteController>(); }};

}  // namespace dravolin
