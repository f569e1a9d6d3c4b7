#include "stress_faults.h"

#include <array>

#include "stress_fleet.h"
#include "stress_support.h"

namespace dravolin::stress {
namespace {

using std::chrono::milliseconds;
using Members = StressMembers;

int uniform(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

}  // namespace

StressFaults::StressFaults(SimulatedFleet& fleet, std::function<void(const std::string&)> stall)
    : fleet_(fleet), stall_(std::move(stall)) {}

void StressFaults::update(std::size_t member, const std::function<void(SimulatedFaults&)>& change) {
  auto& monitor = fleet_.monitor(member);
  auto faults = monitor.faults();
  change(faults);
  monitor.setFaults(faults);
}

void StressFaults::begin(std::uint32_t seed) {
  update(Members::kUltrawide, [seed](SimulatedFaults& faults) {
    faults.readFailureProbability = 0.1;
    faults.seed = seed;
  });
}

bool StressFaults::inject(std::mt19937& random, TimePoint now) {
  switch (uniform(random, 0, 6)) {
    case 0: {
      const std::uint32_t every = std::array<std::uint32_t, 3>{0, 2, 3}[static_cast<std::size_t>(uniform(random, 0, 2))];
      update(Members::kPrimary, [every](SimulatedFaults& faults) { faults.failEveryNthRead = every; });
      return false;
    }
    case 1: {
      auto& ultrawide = fleet_.monitor(Members::kUltrawide);
      ultrawide.setVanished(!ultrawide.isVanished());
      return false;
    }
    case 2: {
      const auto opens = static_cast<std::uint32_t>(uniform(random, 1, 3));
      update(Members::kCloneA, [opens](SimulatedFaults& faults) { faults.nullHandleOpens = opens; });
      return false;
    }
    case 3: {
      const double probability = std::array<double, 3>{0, 0.1, 0.3}[static_cast<std::size_t>(uniform(random, 0, 2))];
      update(Members::kUltrawide, [probability](SimulatedFaults& faults) { faults.readFailureProbability = probability; });
      return false;
    }
    case 4:
    case 5: {
      if (hangActive_) return false;
      hangActive_ = true;
      // Every call of the Dell monitor hangs until the hang ends: for a while shorter or longer
      // than the worker limit each, or until released.
      const auto pause = std::array<std::optional<milliseconds>, 5>{
          milliseconds(300), milliseconds(2500), milliseconds(6500), milliseconds(9000),
          std::nullopt}[static_cast<std::size_t>(uniform(random, 0, 4))];
      update(Members::kHanging, [pause](SimulatedFaults& faults) {
        faults.hang = true;
        faults.hangFor = pause;
      });
      events_.emplace(now + milliseconds(uniform(random, 500, 20000)), [this] { releaseHang(); });
      return true;
    }
    default:
      return false;  // a moment without a new fault
  }
}

bool StressFaults::runDue(TimePoint now) {
  bool any = false;
  while (!events_.empty() && events_.begin()->first <= now) {
    auto event = std::move(events_.begin()->second);
    events_.erase(events_.begin());
    event();
    any = true;
  }
  return any;
}

std::optional<TimePoint> StressFaults::nextEvent() const {
  if (events_.empty()) return std::nullopt;
  return events_.begin()->first;
}

void StressFaults::releaseHang() {
  auto& hanging = fleet_.monitor(Members::kHanging);
  update(Members::kHanging, [](SimulatedFaults& faults) {
    faults.hang = false;
    faults.hangFor.reset();
  });
  hanging.releaseHungCalls();
  hangActive_ = false;
  // A released call counts as blocked until its thread wakes; wait for that, or the driver
  // would take it for stuck and move time on under it.
  if (!eventually([&hanging] { return hanging.blockedCallCount() == 0; })) stall_("a released hang did not end");
}

void StressFaults::clear() {
  events_.clear();
  for (std::size_t member = 0; member < Members::kCount; ++member) fleet_.monitor(member).setFaults(SimulatedFaults{});
  releaseHang();
}

}  // namespace dravolin::stress
