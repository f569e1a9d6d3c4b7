#pragma once

#include <string>
#include <utility>
#include <variant>

namespace dravolin {

// A failure carried as a value. `cancelled` failures mean "nobody wants this any more" and
// are dropped silently by the screens; the others are shown.
struct Error {
  enum class Kind { failure, cancelled, timeout };

  Kind kind = Kind::failure;
  std::string message;

  static Error failure(std::string message) { return {Kind::failure, std::move(message)}; }
  static Error cancelled(std::string message) { return {Kind::cancelled, std::move(message)}; }
  static Error timeout(std::string message) { return {Kind::timeout, std::move(message)}; }

  [[nodiscard]] bool isCancellation() const { return kind == Kind::cancelled; }
  friend bool operator==(const Error&, const Error&) = default;
};

// Stands in for "no value" so that void results share one code path.
struct Unit {
  friend bool operator==(Unit, Unit) { return true; }
};

template <class T>
using ValueOf = std::conditional_t<std::is_void_v<T>, Unit, T>;

// Either a value or an Error.
template <class T>
class Result {
 public:
  using Value = ValueOf<T>;

  Result(Value value) : state_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Result(Error error) : state_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool ok() const { return state_.index() == 0; }
  [[nodiscard]] const Value& value() const { return std::get<0>(state_); }
  [[nodiscard]] Value& value() { return std::get<0>(state_); }
  [[nodiscard]] const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<Value, Error> state_;
};

}  // namespace dravolin
