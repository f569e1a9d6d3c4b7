#pragma once

#include <memory>
#include <utility>

#include "core/async/result.h"

namespace dravolin {

// The state of a value that is produced asynchronously: loading, data or error. Data and
// errors are shared immutable objects and compare by identity, so every value a producer
// delivers counts as a change even when it equals the previous one: a new monitor list must
// reach its listeners although nothing about the monitors differs.
template <class T>
class AsyncValue {
 public:
  enum class Kind { loading, data, error };

  AsyncValue() = default;  // loading
  static AsyncValue loading() { return {}; }
  static AsyncValue data(T value) { return AsyncValue(std::make_shared<const T>(std::move(value)), nullptr); }
  static AsyncValue error(Error failure) {
    return AsyncValue(nullptr, std::make_shared<const Error>(std::move(failure)));
  }
  static AsyncValue fromResult(Result<T> outcome) {
    return outcome.ok() ? data(std::move(outcome.value())) : error(outcome.error());
  }

  [[nodiscard]] Kind kind() const { return data_ ? Kind::data : error_ ? Kind::error : Kind::loading; }
  [[nodiscard]] bool isLoading() const { return kind() == Kind::loading; }
  [[nodiscard]] bool hasData() const { return data_ != nullptr; }
  [[nodiscard]] bool hasError() const { return error_ != nullptr; }

  // The data, or null unless in the data state.
  [[nodiscard]] const T* valueOrNull() const { return data_.get(); }
  // The data as a shared object, so that parts of it can be handed out without copying.
  [[nodiscard]] const std::shared_ptr<const T>& sharedValue() const { return data_; }
  [[nodiscard]] const Error* errorOrNull() const { return error_.get(); }

  friend bool operator==(const AsyncValue& a, const AsyncValue& b) {
    return a.data_ == b.data_ && a.error_ == b.error_;
  }

 private:
  AsyncValue(std::shared_ptr<const T> value, std::shared_ptr<const Error> failure)
      : data_(std::move(value)), error_(std::move(failure)) {}

  std::shared_ptr<const T> data_;
  std::shared_ptr<const Error> error_;
};

}  // namespace dravolin
