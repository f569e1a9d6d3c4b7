#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/linux/ddc/ddc_ci_channel.h"
#include "platform/sim/simulated_time.h"

namespace dravolin::testing_ddc {

// Virtual time shared by the simulated monitor, its emulator and the channel: every sleep
// moves the clock on at once. The channel's own pauses are also logged, with how many bus
// transfers had happened when each began, so tests see what a pause sits between.
class VirtualTime {
 public:
  struct Pause {
    std::chrono::milliseconds duration;
    std::size_t transfersBefore;
    friend bool operator==(const Pause&, const Pause&) = default;
  };

  SimulatedTime deviceTime() {
    return SimulatedTime{.now = [this] { return now(); }, .sleep = [this](std::chrono::milliseconds d) { advance(d); }};
  }
  // `transferCount` tells how many transfers the bus has seen so far.
  DdcCiTiming channelTiming(std::function<std::size_t()> transferCount) {
    return DdcCiTiming{.now = [this] { return now(); },
                       .sleep = [this, transferCount = std::move(transferCount)](std::chrono::milliseconds d) {
                         {
                           const std::lock_guard lock(mutex_);
                           pauses_.push_back({d, transferCount()});
                         }
                         advance(d);
                       }};
  }

  [[nodiscard]] std::chrono::steady_clock::time_point now() const {
    return origin_ + std::chrono::milliseconds(elapsedMs_.load());
  }
  void advance(std::chrono::milliseconds delta) { elapsedMs_ += delta.count(); }
  [[nodiscard]] std::chrono::milliseconds elapsed() const { return std::chrono::milliseconds(elapsedMs_.load()); }

  [[nodiscard]] std::vector<Pause> pauses() const {
    const std::lock_guard lock(mutex_);
    return pauses_;
  }
  [[nodiscard]] std::vector<std::chrono::milliseconds> pauseDurations() const {
    std::vector<std::chrono::milliseconds> durations;
    for (const auto& pause : pauses()) durations.push_back(pause.duration);
    return durations;
  }
  void clearPauses() {
    const std::lock_guard lock(mutex_);
    pauses_.clear();
  }

 private:
  const std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
  std::atomic<std::int64_t> elapsedMs_{0};
  mutable std::mutex mutex_;
  std::vector<Pause> pauses_;
};

}  // namespace dravolin::testing_ddc
