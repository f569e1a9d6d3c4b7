#include "features/monitors/vcp/vcp_timing_gate.h"

namespace dravolin {

struct VcpTimingGate::State : std::enable_shared_from_this<State> {
  using Key = std::pair<int, std::uint64_t>;  // priority position, then call order

  struct PendingOp {
    Duration spacing;
    std::optional<std::string> tag;
    std::function<Future<void>()> run;
    std::function<void(const std::optional<Error>&)> complete;
  };

  explicit State(EventLoop& owner) : loop(owner) {}

  EventLoop& loop;
  std::map<Key, PendingOp> queue;
  std::unordered_multimap<std::string, Key> queuedByTag;
  bool busy = false;
  TimePoint nextAllowedAt{};
  std::uint64_t nextSequence = 0;
  Timer spacingTimer;
  Timer limitTimer;

  void drain() {
    if (busy || queue.empty()) return;
    busy = true;
    auto first = queue.extract(queue.begin());
    forgetTag(first.key(), first.mapped().tag);
    auto op = std::make_shared<PendingOp>(std::move(first.mapped()));
    const auto wait = nextAllowedAt - loop.now();
    if (wait > Duration::zero()) {
      spacingTimer = loop.startTimer(wait, [weak = weak_from_this(), op] {
        if (auto self = weak.lock()) self->start(op);
      });
    } else {
      start(op);
    }
  }

  void start(const std::shared_ptr<PendingOp>& op) {
    auto settled = std::make_shared<bool>(false);
    auto finish = [weak = weak_from_this(), op, settled](const std::optional<Error>& error) {
      if (*settled) return;
      *settled = true;
      auto self = weak.lock();
      if (!self) return;
      self->limitTimer.cancel();
      // Spacing counts from the end of the operation, whether it succeeded or not.
      self->nextAllowedAt = self->loop.now() + op->spacing;
      auto complete = std::move(op->complete);
      // An operation that timed out may never settle; dropping its closures here keeps its
      // future from holding the op (and what it captured) alive forever.
      op->run = nullptr;
      complete(error);
      self->busy = false;
      self->drain();
    };
    limitTimer = loop.startTimer(kOperationLimit, [finish] {
      finish(Error::timeout("VCP operation did not finish within 30000ms"));
    });
    op->run().whenSettled([finish](const Result<void>&) { finish(std::nullopt); });
  }

  void forgetTag(const Key& key, const std::optional<std::string>& tag) {
    if (!tag) return;
    auto [begin, end] = queuedByTag.equal_range(*tag);
    for (auto it = begin; it != end; ++it) {
      if (it->second == key) {
        queuedByTag.erase(it);
        return;
      }
    }
  }
};

VcpTimingGate::VcpTimingGate(EventLoop& loop) : loop_(loop), state_(std::make_shared<State>(loop)) {}

VcpTimingGate::~VcpTimingGate() = default;

void VcpTimingGate::enqueue(Duration spacing, VcpPriority priority, std::optional<std::string> tag,
                            std::function<Future<void>()> run, std::function<void(const std::optional<Error>&)> complete) {
  const State::Key key{static_cast<int>(priority), state_->nextSequence++};
  if (tag) state_->queuedByTag.emplace(*tag, key);
  state_->queue.emplace(key, State::PendingOp{spacing, std::move(tag), std::move(run), std::move(complete)});
  state_->drain();
}

std::size_t VcpTimingGate::cancelByTag(const std::string& tag) {
  auto [begin, end] = state_->queuedByTag.equal_range(tag);
  std::vector<State::PendingOp> cancelled;
  for (auto it = begin; it != end; ++it) {
    auto node = state_->queue.extract(it->second);
    cancelled.push_back(std::move(node.mapped()));
  }
  state_->queuedByTag.erase(tag);
  for (auto& op : cancelled) op.complete(vcpCancelledError(tag));
  return cancelled.size();
}

TimePoint VcpTimingGate::nextAllowedAt() const { return state_->nextAllowedAt; }
std::size_t VcpTimingGate::queuedCount() const { return state_->queue.size(); }
bool VcpTimingGate::isBusy() const { return state_->busy; }

}  // namespace dravolin
