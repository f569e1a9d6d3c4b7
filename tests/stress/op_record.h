#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/async/future.h"
#include "features/monitors/vcp/vcp_types.h"

namespace dravolin::stress {

// One operation a run gave the service, and what became of it on the loop.
struct OpRecord {
  std::uint64_t id = 0;  // the order of the service calls, so the gate's sequence order
  bool isWrite = false;
  std::size_t monitor = 0;
  std::uint8_t code = 0;
  std::uint32_t value = 0;
  VcpPriority priority = VcpPriority::normal;
  std::optional<std::string> tag;
  Duration spacing{};  // what the gate must keep free after it

  std::uint64_t enqueueTick = 0;
  TimePoint enqueuedAt{};

  int completions = 0;
  bool completedOffLoop = false;
  std::uint64_t completeTick = 0;
  TimePoint completedAt{};
  std::optional<Error> error;         // the future failed
  std::optional<VcpReadResult> read;    // a read's value
  std::optional<VcpWriteResult> write;  // a write's outcome
  std::optional<std::size_t> cancelledBy;  // the cancelByTag call that completed it

  std::optional<Future<VcpReadResult>> readFuture;
  std::optional<Future<VcpWriteResult>> writeFuture;

  [[nodiscard]] bool isReady() const { return readFuture ? readFuture->isReady() : writeFuture->isReady(); }
};

// One cancelByTag call and the queued operations it completed.
struct CancelCall {
  std::string tag;
  std::uint64_t tick = 0;
  std::size_t returned = 0;
  std::vector<std::uint64_t> cancelled;
};

}  // namespace dravolin::stress
