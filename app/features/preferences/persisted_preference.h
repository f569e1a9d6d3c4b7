#pragma once

#include <functional>
#include <utility>

#include "core/settings/app_settings.h"
#include "core/settings/settings_repository.h"
#include "core/state/observable.h"

namespace dravolin {

// One preference the user changes on the preferences page: its value for the interface, and
// the settings file kept in step. A change shows at once; the file follows through the
// repository's write queue, and a failed write is never shown (the next one catches up).
template <class T>
class PersistedPreference {
 public:
  using Field = std::function<AppSettingsChange(const T&)>;

  PersistedPreference(const PersistedPreference&) = delete;
  PersistedPreference& operator=(const PersistedPreference&) = delete;

  [[nodiscard]] const T& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const T&)> listener) {
    return state_.subscribe(std::move(listener));
  }

 protected:
  // `initial` comes from the settings loaded at start; `field` says which field `value` sets.
  PersistedPreference(SettingsRepository& repository, T initial, Field field)
      : repository_(repository), field_(std::move(field)), state_(std::move(initial)) {}
  ~PersistedPreference() = default;

  // Sets the value, then saves the repository's current settings with this field replaced, so
  // that fields this controller does not own are written back unchanged.
  void store(T value) {
    state_.set(std::move(value));
    (void)repository_.save(repository_.current().copyWith(field_(state_.value())));
  }

 private:
  SettingsRepository& repository_;
  Field field_;
  Observable<T> state_;
};

}  // namespace dravolin
