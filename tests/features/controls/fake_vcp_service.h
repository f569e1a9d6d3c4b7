#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <deque>
#include <stdexcept>
#include <vector>

#include "core/async/future.h"
#include "features/monitors/vcp/vcp_service.h"

namespace dravolin::fakes {

// Records every VCP operation; the test settles reads by hand. Reads stay "queued" (and so
// cancellable by tag) until the test marks them running or settles them, as in the gate.
class FakeVcpService final : public VcpService {
 public:
  struct Read {
    Monitor monitor;
    std::uint8_t code = 0;
    VcpPriority priority = VcpPriority::normal;
    std::optional<std::string> tag;
    Promise<VcpReadResult> promise;
    bool running = false;
  };
  struct Write {
    std::string monitorId;
    std::uint8_t code = 0;
    std::uint32_t value = 0;
    VcpPriority priority = VcpPriority::normal;
    friend bool operator==(const Write&, const Write&) = default;
  };

  explicit FakeVcpService(EventLoop& loop) : loop_(loop) {}

  Future<VcpReadResult> read(const Monitor& monitor, std::uint8_t code, VcpPriority priority,
                             std::optional<std::string> tag) override {
    reads.push_back(Read{monitor, code, priority, std::move(tag), Promise<VcpReadResult>(loop_), false});
    return reads.back().promise.future();
  }
  Future<VcpWriteResult> write(const Monitor& monitor, std::uint8_t code, std::uint32_t value,
                               VcpPriority priority) override {
    writes.push_back(Write{monitor.id, code, value, priority});
    return Future<VcpWriteResult>::ready(loop_, VcpWriteResult{true, std::nullopt});
  }
  std::size_t cancelByTag(const std::string& tag) override {
    cancelledTags.push_back(tag);
    std::size_t cancelled = 0;
    for (auto& read : reads) {
      if (read.tag == tag && !read.running && !read.promise.isSettled()) {
        read.promise.reject(vcpCancelledError(tag));
        ++cancelled;
      }
    }
    return cancelled;
  }

  // The read of `code` (the latest one when there are several); throws when there is none.
  Read& readOf(int code) {
    for (auto it = reads.rbegin(); it != reads.rend(); ++it) {
      if (it->code == code) return *it;
    }
    throw std::out_of_range("no read of code " + std::to_string(code));
  }
  [[nodiscard]] std::size_t readCount(int code) const {
    std::size_t count = 0;
    for (const auto& read : reads) count += read.code == code ? 1 : 0;
    return count;
  }
  void succeed(int code, std::uint32_t value, std::uint32_t maximum) {
    readOf(code).promise.resolve(VcpReadResult{value, maximum, true, std::nullopt});
  }

  std::deque<Read> reads;  // stable references while more arrive
  std::vector<Write> writes;
  std::vector<std::string> cancelledTags;

 private:
  EventLoop& loop_;
};

}  // namespace dravolin::fakes
