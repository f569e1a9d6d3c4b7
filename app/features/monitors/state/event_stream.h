#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "core/state/observable.h"

namespace dravolin {

// A broadcast of events on the loop thread. Unlike Observable it holds no value: every
// emitted event reaches every listener, also when it repeats the previous one. Listeners run
// synchronously in subscription order; one added while an event is delivered sees only
// later events, one removed meanwhile is not called.
template <class T>
class EventStream {
 public:
  [[nodiscard]] Subscription listen(std::function<void(const T&)> listener) {
    const auto id = nextId_++;
    listeners_->emplace(id, std::make_shared<std::function<void(const T&)>>(std::move(listener)));
    return Subscription([weak = std::weak_ptr(listeners_), id] {
      if (auto listeners = weak.lock()) listeners->erase(id);
    });
  }

  void emit(const T& event) {
    // Held locally so that a listener may even destroy the stream.
    const auto listeners = listeners_;
    const auto snapshot = *listeners;
    for (const auto& [id, listener] : snapshot) {
      if (listeners->count(id) != 0) (*listener)(event);
    }
  }

  [[nodiscard]] std::size_t listenerCount() const { return listeners_->size(); }

 private:
  using Listener = std::shared_ptr<std::function<void(const T&)>>;

  std::uint64_t nextId_ = 0;
  std::shared_ptr<std::map<std::uint64_t, Listener>> listeners_ = std::make_shared<std::map<std::uint64_t, Listener>>();
};

}  // namespace dravolin
