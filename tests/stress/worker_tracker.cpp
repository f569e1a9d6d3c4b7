#include "worker_tracker.h"

#include <sstream>

namespace dravolin::stress {
namespace {

struct CurrentOp {
  std::uint64_t op = 0;
  std::size_t member = 0;
};

// The operation the calling worker thread is running, between enter and exit.
thread_local std::optional<CurrentOp> tCurrentOp;

}  // namespace

void WorkerTracker::setNow(TimePoint now) {
  {
    const std::lock_guard lock(mutex_);
    nowMicros_ = now.time_since_epoch().count();
  }
  changed_.notify_all();
}

void WorkerTracker::sleep(std::chrono::milliseconds pause, bool holdsBus) {
  const auto current = tCurrentOp;
  if (pause <= std::chrono::milliseconds::zero() || !current) return;
  std::unique_lock lock(mutex_);
  const auto wake = now() + pause;
  const auto sleeper = sleepers_.emplace(wake, Sleeper{current->op, current->member, holdsBus});
  sleepingOps_[current->op] = wake;
  changed_.notify_all();
  changed_.wait(lock, [&] { return now() >= wake; });
  sleepers_.erase(sleeper);
  sleepingOps_.erase(current->op);
  lock.unlock();
  changed_.notify_all();
}

std::optional<TimePoint> WorkerTracker::earliestWake() const {
  const std::lock_guard lock(mutex_);
  if (sleepers_.empty()) return std::nullopt;
  return sleepers_.begin()->first;
}

void WorkerTracker::postMade(bool fromWorker) {
  const std::lock_guard lock(mutex_);
  ++postsMade_;
  if (fromWorker) ++workerPosts_;
}

void WorkerTracker::postRan() {
  const std::lock_guard lock(mutex_);
  ++postsRan_;
}

void WorkerTracker::enter(std::uint64_t op, std::size_t member) {
  {
    const std::lock_guard lock(mutex_);
    auto& call = calls_[op];
    if (call.entries++ == 0) {
      call.member = member;
      call.enteredAt = now();
      call.entryOrder = nextEntry_++;
    }
    inside_[op] = member;
    if (!completed_.contains(op)) enteredNotCompleted_.insert(op);
  }
  tCurrentOp = CurrentOp{op, member};
  changed_.notify_all();
}

void WorkerTracker::exit(std::uint64_t op, std::optional<VcpReadResult> read, std::optional<VcpWriteResult> write) {
  tCurrentOp.reset();
  {
    const std::lock_guard lock(mutex_);
    auto& call = calls_[op];
    call.exitedAt = now();
    call.readResult = std::move(read);
    call.writeResult = std::move(write);
    inside_.erase(op);
    ++exits_;
  }
  changed_.notify_all();
}

void WorkerTracker::completed(std::uint64_t op) {
  const std::lock_guard lock(mutex_);
  completed_.insert(op);
  enteredNotCompleted_.erase(op);
}

bool WorkerTracker::busStuckLocked(std::size_t member) const {
  // A sleeper whose time has come is about to go on, so it blocks nobody any more.
  for (auto sleeper = sleepers_.upper_bound(now()); sleeper != sleepers_.end(); ++sleeper) {
    if (sleeper->second.holdsBus && sleeper->second.member == member) return true;
  }
  return hung_(member);
}

bool WorkerTracker::quietLocked(bool gateRunning) const {
  if (postsMade_ != postsRan_) return false;  // the loop has tasks to run
  if (exits_ != workerPosts_) return false;   // a worker finished but has not posted yet
  // The gate started an operation whose worker has not reached the transport yet.
  if (gateRunning && enteredNotCompleted_.empty()) return false;
  for (const auto& [op, member] : inside_) {
    const auto sleeping = sleepingOps_.find(op);
    const bool waitsForTime = sleeping != sleepingOps_.end() && sleeping->second > now();
    if (!waitsForTime && !busStuckLocked(member)) return false;
  }
  return true;
}

bool WorkerTracker::waitQuiet(bool gateRunning, std::chrono::microseconds patience) {
  std::unique_lock lock(mutex_);
  if (quietLocked(gateRunning)) return true;
  // A call that is about to block in a hang tells nobody, hence the bounded wait.
  changed_.wait_for(lock, patience);
  return false;
}

std::map<std::uint64_t, TransportCall> WorkerTracker::calls() const {
  const std::lock_guard lock(mutex_);
  return calls_;
}

std::size_t WorkerTracker::callsInside() const {
  const std::lock_guard lock(mutex_);
  return inside_.size();
}

std::string WorkerTracker::describe(bool gateRunning) const {
  const std::lock_guard lock(mutex_);
  std::ostringstream text;
  text << "virtual now " << nowMicros_.load() << " us; posts made " << postsMade_ << ", ran " << postsRan_
       << "; worker posts " << workerPosts_ << ", transport exits " << exits_ << "; gate running " << gateRunning
       << ", entered ops not completed " << enteredNotCompleted_.size() << "; inside:";
  for (const auto& [op, member] : inside_) {
    text << " op " << op << " (member " << member << (sleepingOps_.contains(op) ? ", sleeping" : "")
         << (busStuckLocked(member) ? ", bus stuck" : "") << ")";
  }
  return text.str();
}

}  // namespace dravolin::stress
