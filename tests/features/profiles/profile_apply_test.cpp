// Saving and applying profiles against simulated monitors that refuse what their model's
// rules lock, as the real ones do.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "core/loop/manual_event_loop.h"
#include "direct_simulated_vcp_service.h"
#include "features/monitors/rules/vcp_state_view.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "features/profiles/profile_apply.h"
#include "features/profiles/profile_capture.h"
#include "features/profiles/profile_write_check.h"
#include "platform/sim/simulated_signal_timing.h"

namespace dravolin {
namespace {

using testing_profiles::DirectSimulatedVcpService;

struct ModelCase {
  const char* model;
  bool hdr;
};

// One simulated monitor of a model and everything a profile needs around it.
class ProfileBench {
 public:
  // Sets the monitor up twice: as the simulation that enforces the rules, and as the Monitor
  // record the controllers are given. HDR and refresh rate go into both, or rules judged from the
  // record could disagree with what the simulation refuses. `refusesLockedWrites` is what makes a
  // locked write fail here.
  explicit ProfileBench(const ModelCase& model, std::uint32_t refreshRate = 144) {
    auto config = testing_sim::modelConfig(model.model);
    config.hdr = model.hdr;
    config.refusesLockedWrites = true;
    simulated = std::make_unique<SimulatedMonitor>(config, simulatedSignalTiming(2560, 1440, refreshRate), time.time());
    monitor.id = std::string("sim-") + model.model;
    monitor.name = model.model;
    monitor.manufacturerId = "ORV";
    monitor.hdrEnabled = model.hdr;
    monitor.refreshRate = refreshRate;
    monitor.ddcCiSupported = true;
    service->add(monitor, *simulated);
  }

  const VcpSpec& spec() const { return resolveVcpSpec(monitor.name, monitor.manufacturerId); }

  // Sets random settings to random values the model offers, as a user on the buttons would;
  // the monitor refuses what its rules lock at that moment.
  void wander(std::uint32_t seed, int steps = 60) {
    // A seed gives the same walk on every standard library, since the output of mt19937 is fixed
    // by the standard and `%` picks from it; a distribution class would not promise that.
    std::mt19937 random(seed);
    const auto entries = profileEntries(spec());
    for (int step = 0; step < steps; ++step) {
      const auto& entry = *entries[random() % entries.size()];
      // Goes straight to the simulation, so the walk leaves no trace in the service's operations
      // or in the cache. A refused write is simply dropped and the walk goes on.
      simulated->setVcp(static_cast<std::uint8_t>(entry.code), randomValue(entry, random));
      time.advance(std::chrono::seconds(10));  // past any settle time
    }
  }

  // Runs a whole capture before returning. The service's futures are ready at once, so
  // `runPending` carries the controller to the end without advancing the loop's clock. ASSERT
  // macros need a void function, so an unfinished capture is reported by EXPECT, and one without a
  // profile yields an empty profile.
  MonitorProfile capture(const std::string& name) {
    ProfileCaptureController capture(loop, service, cache, monitor, name, "2027-01-03T12:00:00Z");
    capture.start();
    loop.runPending();
    EXPECT_TRUE(capture.state().finished);
    return capture.state().profile.value_or(MonitorProfile{});
  }

  ProfileApplyState apply(const MonitorProfile& profile, ProfileApplyController::Options options = {}) {
    ProfileApplyController apply(loop, service, cache, monitor, profile, options);
    apply.start();
    loop.runPending();
    EXPECT_TRUE(apply.state().finished);
    return apply.state();
  }

  // Why the monitor's present state keeps `code` from the profile's value, if it does.
  std::optional<ProfileWriteBlock> blockNow(int code, int value) const {
    // The view peeks at the simulation instead of reading through the service, so asking adds no
    // operation and does not move the virtual clock. A code the simulation does not hold comes
    // back as nullopt.
    const VcpStateView view(monitor, [this](int asked) -> std::optional<int> {
      const auto held = simulated->peek(static_cast<std::uint8_t>(asked));
      return held ? std::optional<int>(static_cast<int>(*held)) : std::nullopt;
    }, spec().traits);
    const auto& entry = *spec().findEntry(code);
    if (auto block = profileWriteBlock(spec(), entry, value, view)) return block;
    // A composite value can be open as a whole and still have a part that is locked, so its merge
    // with the held value is asked for what it kept back.
    if (const auto* composite = vcpEntryAs<CompositeVcpEntry>(entry)) {
      return profileCompositeWrite(*composite, static_cast<int>(*simulated->peek(static_cast<std::uint8_t>(code))), value,
                                   view).keptBack;
    }
    return std::nullopt;
  }

  // `service` and `cache` take `time` and `loop` by reference in their initializers, so these two
  // have to stay declared ahead of them.
  testing_sim::FakeSimTime time;
  ManualEventLoop loop;
  std::shared_ptr<DirectSimulatedVcpService> service = std::make_shared<DirectSimulatedVcpService>(loop, time);
  std::shared_ptr<VcpCacheController> cache = std::make_shared<VcpCacheController>(loop);
  std::unique_ptr<SimulatedMonitor> simulated;
  Monitor monitor;

 private:
  // Picks a value the entry offers according to its kind. An entry that is neither a list nor a
  // range is taken to be composite, so a further kind would need its own branch before the last
  // part.
  static std::uint32_t randomValue(const VcpSpecEntry& entry, std::mt19937& random) {
    if (const auto* options = vcpEntryAs<NonContinuousVcpEntry>(entry)) {
      return static_cast<std::uint32_t>(options->options[random() % options->options.size()].value);
    }
    if (const auto* range = vcpEntryAs<ContinuousVcpEntry>(entry)) {
      // The + 1 makes the upper end reachable: a range of 0 to 100 gives a modulus of 101 and so
      // values from 0 to 100.
      return static_cast<std::uint32_t>(range->min + static_cast<int>(random() % static_cast<unsigned>(range->max - range->min + 1)));
    }
    int value = 0;
    for (const auto& subField : vcpEntryAs<CompositeVcpEntry>(entry)->subFields) {
      if (const auto* options = subFieldAs<CompositeNonContinuousSubField>(*subField)) {
        value = withSubFieldValue(*subField, value, options->options[random() % options->options.size()].value);
      } else if (const auto* range = subFieldAs<CompositeContinuousSubField>(*subField)) {
        value = withSubFieldValue(*subField, value, range->min + static_cast<int>(random() % static_cast<unsigned>(range->max - range->min + 1)));
      }
    }
    return static_cast<std::uint32_t>(value);
  }
};

// Seven cases over five models: KRE27FWM and VX34HNT come once without and once with HDR.
const ModelCase kModels[] = {{"KRE27FWM", false}, {"KRE27FWM", true}, {"KRE27JDN", false}, {"VXE27HNB", false},
                             {"VX27HN", false},   {"VX34HNT", false}, {"VX34HNT", true}};

class ProfileApplyAcrossModels : public ::testing::TestWithParam<ModelCase> {};

// A profile saved in one state, applied from another, reaches every value the rules allow in
// the state it ends in; whatever stays different was skipped and is still locked at the end.
TEST_P(ProfileApplyAcrossModels, ReachesEveryValueTheRulesAllowFromAnyOtherState) {
  // The saved monitor walks with seeds 1 to 8 and the target with 1001 to 1008, so the two never
  // share a seed.
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ProfileBench saved(GetParam());
    saved.wander(seed);
    const auto profile = saved.capture("Work");
    ASSERT_EQ(profile.values.size(), profileEntries(saved.spec()).size());

    ProfileBench target(GetParam());
    target.wander(seed + 1000);
    const auto result = target.apply(profile);
    EXPECT_EQ(result.count(ProfileValueStatus::failed), 0U);
    EXPECT_EQ(result.count(ProfileValueStatus::notReached), 0U);
    for (const auto& outcome : result.outcomes) {
      const auto held = static_cast<int>(*target.simulated->peek(static_cast<std::uint8_t>(outcome.code)));
      SCOPED_TRACE("code " + profileCodeKey(outcome.code));
      EXPECT_EQ(outcome.monitorValue, held);
      if (held == outcome.profileValue) continue;
      EXPECT_EQ(outcome.status, ProfileValueStatus::skipped);
      // The lock is judged against the final state, not the one in force when the setting was
      // skipped. A setting passed over too early, before a later write opened it, would have no
      // block here and fail the test.
      const auto block = target.blockNow(outcome.code, outcome.profileValue);
      ASSERT_TRUE(block.has_value()) << "left at " << held << " instead of " << outcome.profileValue
                                     << " though nothing locks it any more";
      EXPECT_EQ(outcome.reason, block->reason);
    }
  }
}

// gtest needs distinct names within the suite; the suffix separates the two cases that share a
// model.
INSTANTIATE_TEST_SUITE_P(FiveModels, ProfileApplyAcrossModels, ::testing::ValuesIn(kModels),
                         [](const auto& model) { return std::string(model.param.model) + (model.param.hdr ? "Hdr" : "Sdr"); });

TEST(ProfileApplyTest, WritesOnlyWhatDiffersAtNormalPriorityAndReadsEachWriteBack) {
  ProfileBench bench({"VX27HN", false});
  const auto profile = bench.capture("Same");
  bench.service->operations.clear();
  const auto same = bench.apply(profile);
  EXPECT_EQ(same.count(ProfileValueStatus::unchanged), profile.values.size());
  for (const auto& operation : bench.service->operations) EXPECT_FALSE(operation.write);

  auto changed = profile;
  changed.values[0x10] = 33;
  changed.values[0x87] = 40;
  bench.service->operations.clear();
  const auto result = bench.apply(changed);
  EXPECT_EQ(result.count(ProfileValueStatus::applied), 2U);
  EXPECT_EQ(*bench.simulated->peek(0x10), 33U);
  for (std::size_t i = 0; i < bench.service->operations.size(); ++i) {
    const auto& operation = bench.service->operations[i];
    EXPECT_EQ(operation.priority, VcpPriority::normal);
    if (!operation.write) continue;
    // A write in last place would have no read after it, and stopping here also keeps the access
    // to `i + 1` within bounds.
    ASSERT_LT(i + 1, bench.service->operations.size());
    EXPECT_FALSE(bench.service->operations[i + 1].write);
    EXPECT_EQ(bench.service->operations[i + 1].code, operation.code);
  }
  EXPECT_EQ(bench.cache->read(bench.monitor.id, 0x10)->value, 33U);
}

TEST(ProfileApplyTest, GovernorsGoFirstAndLockedValuesAreSkippedWithTheirReason) {
  ProfileBench bench({"KRE27FWM", false});
  // Colour temperature Warm locks the gains; a profile with User Color and its gains opens them.
  bench.simulated->setVcp(0x14, 4);
  auto profile = bench.capture("Gains");
  profile.values[0x14] = 11;
  profile.values[0x16] = 31;
  // With 0x14 going from 4 to 11 first, the monitor accepts 31 for 0x16. In the other order the
  // gain would still be locked.
  auto result = bench.apply(profile);
  EXPECT_EQ(*bench.simulated->peek(0x16), 31U);
  EXPECT_EQ(result.count(ProfileValueStatus::skipped), 0U);

  // Back to Warm with other gains: the gains are locked in the state being applied.
  profile.values[0x14] = 4;
  profile.values[0x16] = 70;
  result = bench.apply(profile);
  const auto gain = std::find_if(result.outcomes.begin(), result.outcomes.end(), [](const auto& o) { return o.code == 0x16; });
  EXPECT_EQ(gain->status, ProfileValueStatus::skipped);
  EXPECT_EQ(gain->reason, "vcpReasonRequiresUserColor");
  EXPECT_EQ(gain->ruleId, "user_color_rgb");
  // 31 is what the first apply left; 70 never reached the monitor.
  EXPECT_EQ(*bench.simulated->peek(0x16), 31U);
}

TEST(ProfileApplyTest, ProfilesOfAnotherModelAreRefusedWithoutTraffic) {
  ProfileBench vx({"VX27HN", false});
  ProfileBench kre({"KRE27FWM", false});
  // The capture's reads are logged by the service of `vx`, so the empty log of `kre` shows that
  // the refusal came before its first operation.
  const auto result = kre.apply(vx.capture("VX"));
  ASSERT_TRUE(result.refusal.has_value());
  EXPECT_NE(result.refusal->find("VX27HN"), std::string::npos);
  EXPECT_TRUE(kre.service->operations.empty());
}

TEST(ProfileApplyTest, ADryRunDecidesButWritesNothing) {
  ProfileBench bench({"VX34HNT", false});
  auto profile = bench.capture("Dry");
  profile.values[0x10] = 12;
  bench.service->operations.clear();
  const auto result = bench.apply(profile, {.dryRun = true});
  // In a dry run `applied` means that the value would be written; the monitor is only read.
  EXPECT_EQ(result.count(ProfileValueStatus::applied), 1U);
  for (const auto& operation : bench.service->operations) EXPECT_FALSE(operation.write);
  EXPECT_NE(*bench.simulated->peek(0x10), 12U);
}

TEST(ProfileApplyTest, CancellingStopsBeforeTheNextSettingAndLeavesTheRestNotReached) {
  ProfileBench saved({"KRE27JDN", false});
  saved.wander(7);
  const auto profile = saved.capture("Half");
  ProfileBench bench({"KRE27JDN", false});
  ProfileApplyController apply(bench.loop, bench.service, bench.cache, bench.monitor, profile, {});
  const auto cancelAtThree = apply.subscribe([&](const ProfileApplyState& state) {
    // Cancels from inside a notification, in the middle of the run. Three settings are done by
    // then, and with n values in the profile n - 3 stay not reached.
    if (state.done == 3) apply.cancel();
  });
  apply.start();
  bench.loop.runPending();
  const auto& state = apply.state();
  ASSERT_TRUE(state.finished);
  EXPECT_TRUE(state.cancelled);
  EXPECT_EQ(state.done, 3U);
  EXPECT_EQ(state.count(ProfileValueStatus::notReached), profile.values.size() - 3);
}

TEST(ProfileCaptureTest, AFailedReadLeavesItsSettingOutAndNamesIt) {
  ProfileBench bench({"VXE27HNB", false});
  auto faults = bench.simulated->faults();
  faults.failEveryNthRead = 5;  // the direct service tries once, so every fifth setting fails
  bench.simulated->setFaults(faults);
  ProfileCaptureController capture(bench.loop, bench.service, bench.cache, bench.monitor, "Flaky", "2027-01-03T12:00:00Z");
  std::vector<std::size_t> progress;
  const auto watching = capture.subscribe([&](const ProfileCaptureState& state) { progress.push_back(state.read); });
  capture.start();
  bench.loop.runPending();
  const auto& state = capture.state();
  ASSERT_TRUE(state.profile.has_value());
  const auto total = profileEntries(bench.spec()).size();
  EXPECT_EQ(state.total, total);
  // Integer division matches the count of failing reads: 23 settings would fail at 5, 10, 15 and
  // 20, which is 23 / 5 = 4.
  EXPECT_EQ(state.failures.size(), total / 5);
  for (const auto& [code, error] : state.failures) {
    EXPECT_FALSE(state.profile->values.contains(code));
    EXPECT_EQ(error, "no DDC/CI reply");
  }
  EXPECT_EQ(state.profile->values.size() + state.failures.size(), total);
  // `read` counts the failed reads too, or the last progress would stop short of the total.
  EXPECT_EQ(progress.back(), total);
  EXPECT_EQ(state.profile->model, "VXE27HNB");
}

}  // namespace
}  // namespace dravolin
