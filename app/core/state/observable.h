#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace dravolin {

// Ends a subscription when destroyed, so a listener never outlives its owner.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset() {
    if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
  }

 private:
  std::function<void()> cancel_;
};

// A value owned by one controller and watched by others, all on the loop thread. Listeners
// run synchronously in subscription order with the new value; setting an equal value
// notifies nobody. A listener may subscribe or unsubscribe others while being notified:
// those added during a notification see only later changes, those removed are not called.
template <class T>
class Observable {
 public:
  explicit Observable(T initial = T{}) : value_(std::move(initial)) {}

  [[nodiscard]] const T& value() const { return value_; }

  void set(T next) {
    if (next == value_) return;
    value_ = std::move(next);
    notify();
  }

  [[nodiscard]] Subscription subscribe(std::function<void(const T&)> listener) {
    const auto id = nextId_++;
    listeners_->emplace(id, std::make_shared<std::function<void(const T&)>>(std::move(listener)));
    return Subscription([weak = std::weak_ptr(listeners_), id] {
      if (auto listeners = weak.lock()) listeners->erase(id);
    });
  }

 private:
  using Listener = std::shared_ptr<std::function<void(const T&)>>;

  void notify() {
    const auto snapshot = *listeners_;
    for (const auto& [id, listener] : snapshot) {
      if (listeners_->count(id) != 0) (*listener)(value_);
    }
  }

  T value_;
  std::uint64_t nextId_ = 0;
  std::shared_ptr<std::map<std::uint64_t, Listener>> listeners_ = std::make_shared<std::map<std::uint64_t, Listener>>();
};

}  // namespace dravolin
