// The quick controls over the real VCP service, timing gate and worker threads, talking to the
// simulated fleet in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "core/loop/blocking_event_loop.h"
#include "core/loop/event_loop_provider.h"
#include "features/controls/quick_settings_card_controller.h"
#include "features/monitors/providers/monitors_controller.h"
#include "features/monitors/vcp/vcp_service_provider.h"
#include "platform/sim/default_simulated_fleet.h"
#include "platform/sim/simulated_fleet.h"
#include "platform/sim/simulated_platform.h"

namespace dravolin {
namespace {

using namespace std::chrono_literals;

// The real service, with a note of every write that passes through it.
class RecordingVcpService final : public VcpService {
 public:
  explicit RecordingVcpService(std::shared_ptr<VcpService> inner) : inner_(std::move(inner)) {}

  Future<VcpReadResult> read(const Monitor& monitor, std::uint8_t code, VcpPriority priority,
                             std::optional<std::string> tag) override {
    return inner_->read(monitor, code, priority, std::move(tag));
  }
  Future<VcpWriteResult> write(const Monitor& monitor, std::uint8_t code, std::uint32_t value,
                               VcpPriority priority) override {
    writes.emplace_back(code, value);
    return inner_->write(monitor, code, value, priority);
  }
  std::size_t cancelByTag(const std::string& tag) override { return inner_->cancelByTag(tag); }

  std::vector<std::pair<int, std::uint32_t>> writes;

 private:
  std::shared_ptr<VcpService> inner_;
};

TEST(QuickControlsSimulatedTest, TheMonitorGetsExactlyOneWritePerPauseInTheDragging) {
  const auto loop = std::make_shared<BlockingEventLoop>();
  const auto fleet = std::make_shared<const SimulatedFleet>(defaultSimulatedFleetConfig());
  auto& kre = fleet->monitor(0);  // the primary KRE27FWM, selected by default
  std::shared_ptr<RecordingVcpService> recorder;
  {
    ProviderContainer container;
    container.overrideWith(eventLoopProvider, std::shared_ptr<EventLoop>(loop));
    useSimulatedFleet(container, fleet);
    container.overrideFactory(vcpServiceProvider, [&recorder](ProviderContainer& scope) -> std::shared_ptr<VcpService> {
      recorder = std::make_shared<RecordingVcpService>(
          createVcpService(scope.read(eventLoopProvider), scope.readShared(vcpTransportProvider)));
      return recorder;
    });

    auto& monitors = container.read(monitorsProvider);
    loop->runUntil([&] { return monitors.state().hasData(); });
    const auto card = makeQuickSettingsCardController(container, [] { return true; });
    ASSERT_NE(card->controls(), nullptr);
    ASSERT_EQ(card->controls()->monitor().name, "KRE27FWM");
    loop->runUntil([&] { return card->controls()->row(0x10)->control != VcpRowControl::loading; });
    ASSERT_EQ(card->controls()->row(0x10)->control, VcpRowControl::continuous);
    const auto writesBefore = kre.setCallCount();

    // 200 movements in four bursts of 50, 5 ms apart, separated by pauses of 330 ms: about 2 s.
    constexpr int kBursts = 4;
    constexpr int kMovesPerBurst = 50;
    constexpr auto kMoveInterval = 5ms;
    constexpr auto kPause = 330ms;
    std::vector<Timer> moves;
    std::vector<std::uint32_t> lastOfBurst;
    for (int burst = 0; burst < kBursts; ++burst) {
      const auto burstStart = burst * (kMovesPerBurst * kMoveInterval + kPause);
      for (int move = 0; move < kMovesPerBurst; ++move) {
        const auto value = static_cast<std::uint32_t>(10 + burst * 20 + move % 20);
        moves.push_back(loop->startTimer(burstStart + move * kMoveInterval,
                                         [&card, value] { card->controls()->onChanged(0x10, value); }));
        if (move == kMovesPerBurst - 1) lastOfBurst.push_back(value);
      }
    }
    bool finished = false;
    const auto end = loop->startTimer(kBursts * (kMovesPerBurst * kMoveInterval + kPause) + 400ms,
                                      [&finished] { finished = true; });
    loop->runUntil([&] { return finished; });

    EXPECT_EQ(kre.setCallCount() - writesBefore, static_cast<std::uint64_t>(kBursts))
        << "one DDC/CI write per pause, none while the slider moves";
    std::vector<std::pair<int, std::uint32_t>> expected;
    for (const auto value : lastOfBurst) expected.emplace_back(0x10, value);
    EXPECT_EQ(recorder->writes, expected) << "each write carries the burst's last value";
    EXPECT_EQ(kre.peek(0x10), lastOfBurst.back());
  }
}

// A monitor that refuses the write keeps its value; the slider shows the written one only
// until the failure comes back, then the monitor's own, read again.
TEST(QuickControlsSimulatedTest, AWriteTheMonitorRefusesGivesWayToTheMonitorsOwnValue) {
  const auto loop = std::make_shared<BlockingEventLoop>();
  const auto fleet = std::make_shared<const SimulatedFleet>(defaultSimulatedFleetConfig());
  auto& kre = fleet->monitor(0);
  ProviderContainer container;
  container.overrideWith(eventLoopProvider, std::shared_ptr<EventLoop>(loop));
  useSimulatedFleet(container, fleet);
  auto& monitors = container.read(monitorsProvider);
  loop->runUntil([&] { return monitors.state().hasData(); });
  const auto card = makeQuickSettingsCardController(container, [] { return true; });
  ASSERT_NE(card->controls(), nullptr);
  loop->runUntil([&] { return card->controls()->row(0x10)->control != VcpRowControl::loading; });
  const auto before = *kre.peek(0x10);
  const auto written = before == 100 ? 30U : before + 1;

  auto faults = kre.faults();
  faults.refuseWrites = true;
  kre.setFaults(faults);
  const auto setsBefore = kre.setCallCount();
  card->controls()->onChanged(0x10, written);
  EXPECT_EQ(card->controls()->row(0x10)->value, written) << "shown at once";
  bool timedOut = false;
  const auto limit = loop->startTimer(3s, [&timedOut] { timedOut = true; });
  loop->runUntil([&] {
    const auto* row = card->controls()->row(0x10);
    return timedOut || (kre.setCallCount() > setsBefore && row->control == VcpRowControl::continuous && row->value == before);
  });
  EXPECT_FALSE(timedOut) << "the row still shows " << card->controls()->row(0x10)->value;
  EXPECT_EQ(kre.peek(0x10), before);
}

}  // namespace
}  // namespace dravolin
