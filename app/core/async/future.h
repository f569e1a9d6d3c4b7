#pragma once

#include <cassert>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/async/result.h"
#include "core/loop/event_loop.h"

namespace dravolin {

template <class T>
class Future;

namespace detail {

template <class T>
struct FutureState : std::enable_shared_from_this<FutureState<T>> {
  explicit FutureState(EventLoop& owner) : loop(owner) {}

  EventLoop& loop;
  std::optional<Result<T>> result;
  std::vector<std::function<void(const Result<T>&)>> continuations;

  void settle(Result<T> outcome) {
    assert(!result && "a promise settles once");
    result = std::move(outcome);
    for (auto& continuation : std::exchange(continuations, {})) post(std::move(continuation));
  }

  // Continuations always run from the loop, never inside the call that settled or attached
  // them, so their order does not depend on whether the result was already there.
  void attach(std::function<void(const Result<T>&)> continuation) {
    if (result) {
      post(std::move(continuation));
    } else {
      continuations.push_back(std::move(continuation));
    }
  }

 private:
  void post(std::function<void(const Result<T>&)> continuation) {
    loop.post([self = this->shared_from_this(), continuation = std::move(continuation)] {
      continuation(*self->result);
    });
  }
};

template <class U>
struct FutureTraits {
  using Value = U;
  static constexpr bool isFuture = false;
};
template <class U>
struct FutureTraits<Future<U>> {
  using Value = U;
  static constexpr bool isFuture = true;
};

}  // namespace detail

// The writing end of a Future. Settle it on the loop thread; workers post there first.
template <class T>
class Promise {
 public:
  explicit Promise(EventLoop& loop) : state_(std::make_shared<detail::FutureState<T>>(loop)) {}

  [[nodiscard]] Future<T> future() const { return Future<T>(state_); }
  void resolve(ValueOf<T> value = {}) const { state_->settle(Result<T>(std::move(value))); }
  void reject(Error error) const { state_->settle(Result<T>(std::move(error))); }
  void settle(Result<T> outcome) const { state_->settle(std::move(outcome)); }
  [[nodiscard]] bool isSettled() const { return state_->result.has_value(); }

 private:
  std::shared_ptr<detail::FutureState<T>> state_;
};

// A single-threaded future: the result arrives on the loop and continuations run there, in
// the order they were attached.
template <class T>
class Future {
 public:
  using Value = ValueOf<T>;

  static Future ready(EventLoop& loop, Value value = {}) {
    Promise<T> promise(loop);
    promise.resolve(std::move(value));
    return promise.future();
  }
  static Future failed(EventLoop& loop, Error error) {
    Promise<T> promise(loop);
    promise.reject(std::move(error));
    return promise.future();
  }

  [[nodiscard]] bool isReady() const { return state_->result.has_value(); }
  // The outcome once ready, else null.
  [[nodiscard]] const Result<T>* result() const { return state_->result ? &*state_->result : nullptr; }
  [[nodiscard]] EventLoop& loop() const { return state_->loop; }

  // Calls `callback(const Result<T>&)` when settled, success or failure. `callback` may return
  // nothing, a value or a Future; the returned Future follows it.
  template <class F>
  auto whenSettled(F callback) const {
    using Returned = std::invoke_result_t<F, const Result<T>&>;
    return chain<Returned>([callback = std::move(callback)](const Result<T>& outcome) mutable {
      return callback(outcome);
    });
  }

  // Calls `callback(value)` on success (`callback()` for Future<void>); a failure skips it and
  // passes straight to the returned Future.
  template <class F>
  auto then(F callback) const {
    if constexpr (std::is_void_v<T>) {
      using Returned = std::invoke_result_t<F>;
      return chainOnSuccess<Returned>([callback = std::move(callback)](const Unit&) mutable { return callback(); });
    } else {
      using Returned = std::invoke_result_t<F, const T&>;
      return chainOnSuccess<Returned>(
          [callback = std::move(callback)](const T& value) mutable { return callback(value); });
    }
  }

 private:
  friend class Promise<T>;
  explicit Future(std::shared_ptr<detail::FutureState<T>> state) : state_(std::move(state)) {}

  void attach(std::function<void(const Result<T>&)> continuation) const { state_->attach(std::move(continuation)); }

  template <class Returned, class F>
  auto chain(F step) const {
    using Traits = detail::FutureTraits<Returned>;
    using Next = typename Traits::Value;
    Promise<Next> next(state_->loop);
    attach([next, step = std::move(step)](const Result<T>& outcome) mutable {
      if constexpr (Traits::isFuture) {
        step(outcome).attach([next](const Result<Next>& inner) { next.settle(inner); });
      } else if constexpr (std::is_void_v<Returned>) {
        step(outcome);
        next.resolve();
      } else {
        next.resolve(step(outcome));
      }
    });
    return next.future();
  }

  template <class Returned, class F>
  auto chainOnSuccess(F step) const {
    using Traits = detail::FutureTraits<Returned>;
    using Next = typename Traits::Value;
    return chain<Future<Next>>([step = std::move(step), loop = &state_->loop](const Result<T>& outcome) mutable {
      if (!outcome.ok()) return Future<Next>::failed(*loop, outcome.error());
      if constexpr (Traits::isFuture) {
        return step(outcome.value());
      } else if constexpr (std::is_void_v<Returned>) {
        step(outcome.value());
        return Future<Next>::ready(*loop);
      } else {
        return Future<Next>::ready(*loop, step(outcome.value()));
      }
    });
  }

  template <class>
  friend class Future;

  std::shared_ptr<detail::FutureState<T>> state_;
};

}  // namespace dravolin
