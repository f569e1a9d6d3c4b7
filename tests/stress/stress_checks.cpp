#include "stress_checks.h"

#include <algorithm>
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
    const auto call = log.calls.find(op.id);
    if (op.error) {
      const auto expected = "VcpCancelledException(tag=" + op.tag.value_or("") + ")";
      if (!op.error->isCancellation() || !op.tag || op.error->message != expected) {
        failures.add(describe(op) + " failed with \"" + op.error->message + "\"");
      }
      if (!op.cancelledBy) failures.add(describe(op) + " was cancelled, but no cancelByTag call completed it");
      if (call != log.calls.end()) failures.add(describe(op) + " was cancelled and still reached the monitor");
      continue;
    }
    if (op.cancelledBy) failures.add(describe(op) + " became ready in a cancelByTag call but carries a value");
    if (call == log.calls.end()) {
      failures.add(describe(op) + " completed without reaching the monitor");
      continue;
    }
    if (call->second.entries != 1) {
      failures.add(describe(op) + " reached the transport " + std::to_string(call->second.entries) + " times");
    }
    const auto deadline = call->second.enteredAt + ThreadedVcpService::kWorkerLimit;
    const auto& exitedAt = call->second.exitedAt;
    const bool timedOut = !exitedAt || *exitedAt >= deadline;
    const auto expectedEnd = timedOut ? deadline : *exitedAt;
    if (op.completedAt != expectedEnd) {
      failures.add(describe(op) + " completed at " + at(op.completedAt) + ", expected " + at(expectedEnd) +
                   (timedOut ? " (worker limit)" : " (when the transport returned)"));
    }
    if (op.isWrite) continue;
    const auto expected = timedOut ? VcpReadResult{0, 0, false, "TIMEOUT after 6000ms"} : call->second.readResult;
    if (op.read != expected) {
      failures.add(describe(op) + " got value " + std::to_string(op.read ? op.read->value : 0) + " / error \"" +
                   (op.read ? op.read->error.value_or("") : "") + "\", not the transport's answer for it");
    }
  }
}

void checkSchedule(const RunLog& log, Failures& failures) {
  const auto& ops = log.ops;

  // The started operations in the order the transport saw them.
  std::vector<const OpRecord*> started;
  for (const auto& op : ops) {
    if (!op.error && op.completions > 0 && log.calls.contains(op.id)) started.push_back(&op);
  }
  std::sort(started.begin(), started.end(), [&](const OpRecord* a, const OpRecord* b) {
    return log.calls.at(a->id).entryOrder < log.calls.at(b->id).entryOrder;
  });

  std::map<std::uint64_t, const OpRecord*> pickedAt;  // tick → the operation the gate took then
  for (std::size_t i = 0; i < started.size(); ++i) {
    const auto& op = *started[i];
    auto expectedStart = op.enqueuedAt;
    auto pickTick = op.enqueueTick;
    std::string because = "when queued";
    if (i > 0) {
      const auto& previous = *started[i - 1];
      expectedStart = std::max(previous.completedAt + previous.spacing, op.enqueuedAt);
      pickTick = std::max(previous.completeTick, op.enqueueTick);
      because = "after " + describe(previous) + " ended at " + at(previous.completedAt) + " with spacing " +
                std::to_string(previous.spacing.count()) + " us, queued at " + at(op.enqueuedAt);
    }
    const auto startedAt = log.calls.at(op.id).enteredAt;
    if (startedAt != expectedStart) {
      failures.add(describe(op) + " started at " + at(startedAt) + ", expected " + at(expectedStart) + " " + because);
    }
    if (!pickedAt.emplace(pickTick, &op).second) failures.add(describe(op) + " was taken together with another operation");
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
