#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "op_record.h"
#include "worker_tracker.h"

namespace dravolin::stress {

// Failure messages of a run, the first few in full.
class Failures {
 public:
  static constexpr std::size_t kKept = 25;

  void add(std::string message);
  [[nodiscard]] bool empty() const { return count_ == 0; }
  [[nodiscard]] std::size_t count() const { return count_; }
  [[nodiscard]] std::string summary() const;

 private:
  std::vector<std::string> kept_;
  std::size_t count_ = 0;
};

// Everything a run recorded. Ticks number the loop-side events (service calls, cancelByTag
// calls, completions seen by the caller) in the order they happened.
struct RunLog {
  const std::vector<OpRecord>& ops;
  const std::vector<CancelCall>& cancels;
  const std::map<std::uint64_t, TransportCall>& calls;
  std::uint64_t ticks = 0;
};

// What the gate did with each operation it took, worked out from when the callers saw them
// end: the gate runs one at a time and completes them in the order it takes them.
struct Taken {
  const OpRecord* op = nullptr;
  TimePoint startedAt{};  // the gate started it: its worker limit counts from here
  std::uint64_t pickTick = 0;
  // When its worker may call: once every earlier call to its monitor has returned. None when
  // that is only at or after its worker limit, so it must give up without calling.
  std::optional<TimePoint> callsAt;
};
std::vector<Taken> takenInGateOrder(const RunLog& log);

// Each future completed exactly once, on the loop; a cancelled one with the cancellation of its
// tag and without reaching the monitor; any other one after at most one transport call, with
// that call's result, or with the time-out result exactly at the worker limit (counted from when
// the gate started it) when the call ran into it or never began.
void checkOutcomes(const RunLog& log, Failures& failures);

// The gate's rules, from what the transport and the callers saw:
// - one operation at a time, each starting exactly when the previous one's spacing has passed
//   (or when it was queued, if later): never earlier, and never idling with work queued;
// - calls to one monitor never overlap and keep the gate's order: an operation calls when the
//   gate starts it, or when the earlier call to its monitor returns if that is later, and not at
//   all if that is only at or after its worker limit;
// - the operation taken is, at the moment it is taken (the end of the previous one, or its own
//   queueing on an idle gate), the first of those queued by priority and then by call order;
// - cancelByTag completes exactly the queued operations with its tag and returns their number.
void checkSchedule(const RunLog& log, Failures& failures);

}  // namespace dravolin::stress
