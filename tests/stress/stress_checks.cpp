#include "stress_checks.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "features/monitors/vcp/threaded_vcp_service.h"
#include "stress_support.h"

namespace dravolin::stress {
namespace {

std::string describe(const OpRecord& op) {
  std::ostringstream text;
  text << "op " << op.id << " (" << (op.isWrite ? "write" : "read") << " of 0x" << std::hex << int{op.code} << std::dec
       << ", priority " << static_cast<int>(op.priority) << ", tag " << op.tag.value_or("none") << ")";
  return text.str();
}

using QueueKey = std::pair<int, std::uint64_t>;  // priority position, call order

QueueKey queueKey(const OpRecord& op) { return {static_cast<int>(op.priority), op.id}; }

}  // namespace

void Failures::add(std::string message) {
  if (kept_.size() < kKept) kept_.push_back(std::move(message));
  ++count_;
}

std::string Failures::summary() const {
  std::string text = std::to_string(count_) + " failure(s)";
  for (const auto& message : kept_) text += "\n  - " + message;
  if (count_ > kept_.size()) text += "\n  ...";
  return text;
}

std::vector<Taken> takenInGateOrder(const RunLog& log) {
  std::vector<const OpRecord*> ops;
  for (const auto& op : log.ops) {
    if (!op.error && op.completions > 0) ops.push_back(&op);
  }
  std::sort(ops.begin(), ops.end(), [](const OpRecord* a, const OpRecord* b) { return a->completeTick < b->completeTick; });

  std::vector<Taken> taken;
  std::map<std::size_t, std::optional<TimePoint>> monitorFreeAt;  // none: a call that never returned
  for (const auto* op : ops) {
    Taken next{op, op->enqueuedAt, op->enqueueTick, std::nullopt};
    if (!taken.empty()) {
      const auto& previous = *taken.back().op;
      next.startedAt = std::max(previous.completedAt + previous.spacing, op->enqueuedAt);
      next.pickTick = std::max(previous.completeTick, op->enqueueTick);
    }
    auto callsAt = std::optional(next.startedAt);
    if (const auto busy = monitorFreeAt.find(op->monitor); busy != monitorFreeAt.end()) {
      callsAt = busy->second ? std::optional(std::max(*busy->second, next.startedAt)) : std::nullopt;
    }
    // At the limit itself the deadline comes first: timers fire before workers see the time.
    if (callsAt && *callsAt < next.startedAt + ThreadedVcpService::kWorkerLimit) {
      next.callsAt = callsAt;
      const auto call = log.calls.find(op->id);
      monitorFreeAt[op->monitor] = call == log.calls.end() ? std::nullopt : call->second.exitedAt;
    }
    taken.push_back(next);
  }
  return taken;
}

void checkOutcomes(const RunLog& log, Failures& failures) {
  for (const auto& [id, call] : log.calls) {
    if (id >= log.ops.size()) failures.add("the transport ran a call that matches no operation (id " + std::to_string(id) + ")");
  }
  for (const auto& op : log.ops) {
    if (op.completions != 1) {
      failures.add(describe(op) + " completed " + std::to_string(op.completions) + " times");
      continue;
    }
    if (op.completedOffLoop) failures.add(describe(op) + " completed off the loop thread");
    if (op.error) {
      const auto expected = "VcpCancelledException(tag=" + op.tag.value_or("") + ")";
      if (!op.error->isCancellation() || !op.tag || op.error->message != expected) {
        failures.add(describe(op) + " failed with \"" + op.error->message + "\"");
      }
      if (!op.cancelledBy) failures.add(describe(op) + " was cancelled, but no cancelByTag call completed it");
      if (log.calls.contains(op.id)) failures.add(describe(op) + " was cancelled and still reached the monitor");
      continue;
    }
    if (op.cancelledBy) failures.add(describe(op) + " became ready in a cancelByTag call but carries a value");
  }

  for (const auto& taken : takenInGateOrder(log)) {
    const auto& op = *taken.op;
    const auto deadline = taken.startedAt + ThreadedVcpService::kWorkerLimit;
    const auto call = log.calls.find(op.id);
    if (call != log.calls.end() && call->second.entries != 1) {
      failures.add(describe(op) + " reached the transport " + std::to_string(call->second.entries) + " times");
    }
    // Whether it called at all, and when, is the schedule's business; here: how it ended.
    const std::optional<TimePoint> exitedAt = call == log.calls.end() ? std::nullopt : call->second.exitedAt;
    const bool timedOut = !exitedAt || *exitedAt >= deadline;
    const auto expectedEnd = timedOut ? deadline : *exitedAt;
    if (op.completedAt != expectedEnd) {
      failures.add(describe(op) + " completed at " + at(op.completedAt) + ", expected " + at(expectedEnd) +
                   (timedOut ? " (worker limit)" : " (when the transport returned)"));
    }
    if (op.isWrite) {
      const auto expected = timedOut ? VcpWriteResult{false, "TIMEOUT after 6000ms"} : *call->second.writeResult;
      if (op.write != expected) {
        failures.add(describe(op) + " got ok " + std::to_string(op.write && op.write->ok) + " / error \"" +
                     (op.write ? op.write->error.value_or("") : "") + "\", not the transport's answer for it");
      }
      continue;
    }
    const auto expected = timedOut ? VcpReadResult{0, 0, false, "TIMEOUT after 6000ms"} : *call->second.readResult;
    if (op.read != expected) {
      failures.add(describe(op) + " got value " + std::to_string(op.read ? op.read->value : 0) + " / error \"" +
                   (op.read ? op.read->error.value_or("") : "") + "\", not the transport's answer for it");
    }
  }
}

void checkSchedule(const RunLog& log, Failures& failures) {
  const auto& ops = log.ops;

  std::map<std::uint64_t, const OpRecord*> pickedAt;  // tick → the operation the gate took then
  for (const auto& taken : takenInGateOrder(log)) {
    const auto& op = *taken.op;
    const auto call = log.calls.find(op.id);
    if (!taken.callsAt) {
      if (call != log.calls.end()) {
        failures.add(describe(op) + " reached the monitor at " + at(call->second.enteredAt) +
                     " although an earlier call to it was inside the transport until its worker limit");
      }
    } else if (call == log.calls.end()) {
      failures.add(describe(op) + " never reached the monitor, expected at " + at(*taken.callsAt));
    } else if (call->second.enteredAt != *taken.callsAt) {
      failures.add(describe(op) + " reached the monitor at " + at(call->second.enteredAt) + ", expected " +
                   at(*taken.callsAt) + ": the gate started it at " + at(taken.startedAt) +
                   " and it waits only for earlier calls to the same monitor");
    }
    if (!pickedAt.emplace(taken.pickTick, &op).second) failures.add(describe(op) + " was taken together with another operation");
  }

  enum class Kind { none, enqueue, cancel, completion };
  std::vector<std::pair<Kind, std::size_t>> events(log.ticks, {Kind::none, 0});
  for (const auto& op : ops) {
    events.at(op.enqueueTick) = {Kind::enqueue, op.id};
    if (op.completions > 0 && !op.error) events.at(op.completeTick) = {Kind::completion, op.id};
  }
  for (std::size_t i = 0; i < log.cancels.size(); ++i) events.at(log.cancels[i].tick) = {Kind::cancel, i};

  std::map<QueueKey, std::uint64_t> queued;
  for (std::uint64_t tick = 0; tick < log.ticks; ++tick) {
    const auto [kind, index] = events[tick];
    if (kind == Kind::enqueue) queued.emplace(queueKey(ops[index]), index);
    if (kind == Kind::cancel) {
      const auto& call = log.cancels[index];
      for (const auto id : call.cancelled) {
        if (queued.erase(queueKey(ops[id])) == 0) failures.add("cancelByTag(" + call.tag + ") completed " + describe(ops[id]) + ", which was not queued");
      }
      for (const auto& [key, id] : queued) {
        if (ops[id].tag == call.tag) failures.add(describe(ops[id]) + " stayed queued through cancelByTag(" + call.tag + ")");
      }
      if (call.returned != call.cancelled.size()) {
        failures.add("cancelByTag(" + call.tag + ") returned " + std::to_string(call.returned) + " but completed " +
                     std::to_string(call.cancelled.size()) + " operation(s)");
      }
    }
    const auto picked = pickedAt.find(tick);
    if (kind == Kind::completion && picked == pickedAt.end() && !queued.empty()) {
      failures.add("the gate stayed idle after " + describe(ops[index]) + " ended although " + describe(ops[queued.begin()->second]) +
                   " was queued");
    }
    if (picked == pickedAt.end()) continue;
    const auto& op = *picked->second;
    if (queued.empty() || queued.begin()->second != op.id) {
      failures.add("the gate took " + describe(op) + " while " +
                   (queued.empty() ? std::string("nothing was queued") : describe(ops[queued.begin()->second]) + " came first"));
    }
    queued.erase(queueKey(op));
  }
  for (const auto& [key, id] : queued) failures.add(describe(ops[id]) + " was neither run nor cancelled");
}

}  // namespace dravolin::stress
