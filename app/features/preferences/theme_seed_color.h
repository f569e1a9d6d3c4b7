#pragma once

#include <functional>
#include <memory>

#include "core/providers/provider_container.h"
#include "core/state/observable.h"
#include "core/theme/argb.h"
#include "features/preferences/theme_seed_controller.h"

namespace dravolin {

// The seed colour itself, recomputed whenever the seed id changes.
class ThemeSeedColor {
 public:
  explicit ThemeSeedColor(ThemeSeedController& seed);
  ThemeSeedColor(const ThemeSeedColor&) = delete;
  ThemeSeedColor& operator=(const ThemeSeedColor&) = delete;

  [[nodiscard]] Argb state() const { return color_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const Argb&)> listener) {
    return color_.subscribe(std::move(listener));
  }

 private:
  Observable<Argb> color_;
  Subscription seedSubscription_;
};

inline const Provider<ThemeSeedColor> themeSeedColorProvider{
    "themeSeedColorProvider",
    [](ProviderContainer& container) { return std::make_shared<ThemeSeedColor>(container.read(themeSeedProvider)); }};

}  // namespace dravolin
