#include "features/profiles/profile_apply.h"

#include <algorithm>
#include <deque>
#include <set>

#include "features/home/image_mode/image_mode_presets.h"
#include "features/monitors/rules/vcp_state_view.h"
#include "features/monitors/specs/vcp_codes.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "features/profiles/profile_apply_order.h"
#include "features/profiles/profile_write_check.h"

namespace dravolin {

std::size_t ProfileApplyState::count(ProfileValueStatus status) const {
  return static_cast<std::size_t>(
      std::count_if(outcomes.begin(), outcomes.end(), [status](const ProfileValueOutcome& o) { return o.status == status; }));
}

struct ProfileApplyController::Run : std::enable_shared_from_this<Run> {
  Run(EventLoop& eventLoop, std::shared_ptr<VcpService> vcp, std::shared_ptr<VcpCacheController> values, Monitor target,
      MonitorProfile wanted, Options chosen, Observable<ProfileApplyState>& observable)
      : loop(eventLoop),
        service(std::move(vcp)),
        cache(std::move(values)),
        monitor(std::move(target)),
        spec(resolveVcpSpec(monitor.name, monitor.manufacturerId)),
        profile(std::move(wanted)),
        options(chosen),
        tag("profile|" + monitor.id),
        state(&observable) {}

  EventLoop& loop;
  std::shared_ptr<VcpService> service;
  std::shared_ptr<VcpCacheController> cache;
  Monitor monitor;
  const VcpSpec& spec;
  MonitorProfile profile;
  Options options;
  std::string tag;  // the apply's own reads, withdrawn together on cancel
  Observable<ProfileApplyState>* state;  // null once the controller is gone

  std::vector<int> order;
  std::deque<std::size_t> queue;  // positions in `order` still to deal with
  std::size_t position = 0;       // the one being dealt with
  int retryRounds = 0;
  std::vector<ProfileValueOutcome> outcomes;
  std::map<int, int> known;  // what the monitor holds, as read in this run (or predicted in a dry run)
  std::set<int> asked;       // governors read for a lock decision, so a failed one is asked once
  bool cancelled = false;

  void update(const std::function<void(ProfileApplyState&)>& change) {
    if (state == nullptr) return;
    auto next = state->value();
    change(next);
    state->set(std::move(next));
  }

  void begin() {
    order = profileApplyOrder(spec, monitor, profile.values);
    for (std::size_t i = 0; i < order.size(); ++i) {
      outcomes.push_back({order[i], ProfileValueStatus::notReached, profile.values.at(order[i]), {}, {}, {}});
      queue.push_back(i);
    }
    update([&](ProfileApplyState& s) { s.outcomes = outcomes; });
    step();
  }

  void finish() {
    update([&](ProfileApplyState& s) {
      s.finished = true;
      s.cancelled = cancelled;
    });
  }

  void conclude(ProfileValueOutcome outcome) {
    outcomes[position] = std::move(outcome);
    update([&](ProfileApplyState& s) {
      s.outcomes = outcomes;
      s.done = outcomes.size() - s.count(ProfileValueStatus::notReached);
    });
    step();
  }

  // Settings of a loop (aim point and sniper scope) may be skipped before the one that frees
  // them is written; they get another turn once nothing locks them any more.
  void queueRetries() {
    if (retryRounds++ >= kRetryRounds) return;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
      const auto& outcome = outcomes[i];
      if (outcome.status != ProfileValueStatus::skipped || !outcome.monitorValue) continue;
      std::set<int> unknown;
      if (!blockFor(outcome.code, *outcome.monitorValue, unknown).block) queue.push_back(i);
    }
  }

  static constexpr int kRetryRounds = 2;

  // Reads `code`; the tagged reads are the ones a cancel withdraws.
  Future<VcpReadResult> read(int code, bool cancellable) {
    auto self = shared_from_this();
    return service
        ->read(monitor, static_cast<std::uint8_t>(code), VcpPriority::normal,
               cancellable ? std::optional<std::string>(tag) : std::nullopt)
        .whenSettled([self, code](const Result<VcpReadResult>& outcome) {
          if (!outcome.ok()) return VcpReadResult{0, 0, false, outcome.error().message};
          const auto& result = outcome.value();
          if (result.ok) {
            self->known[code] = static_cast<int>(result.value);
            self->cache->setSuccess(self->monitor.id, code, result.value, result.maximum);
          }
          return result;
        });
  }

  void step() {
    if (state == nullptr) return;
    if (queue.empty() && !cancelled) queueRetries();
    if (cancelled || queue.empty()) {
      finish();
      return;
    }
    position = queue.front();
    queue.pop_front();
    const int code = order[position];
    auto self = shared_from_this();
    read(code, true).then([self, code](const VcpReadResult& result) {
      if (self->cancelled) {
        self->finish();
        return;
      }
      const int target = self->profile.values.at(code);
      if (!result.ok) {
        self->conclude({code, ProfileValueStatus::failed, target, std::nullopt, result.error.value_or("Read failed"), {}});
        return;
      }
      self->decide(code, static_cast<int>(result.value));
    });
  }

  struct Decision {
    std::optional<ProfileWriteBlock> block;
    std::optional<ProfileWriteBlock> keptBack;  // locked sub-fields of a composite keep their bits
    int value = 0;                              // what to write
  };

  // Whether the state known so far lets `code` go from `current` to the profile's value;
  // `unknown` collects the values the decision needed but nobody has read yet.
  Decision blockFor(int code, int current, std::set<int>& unknown) {
    const int target = profile.values.at(code);
    const VcpStateView view(monitor, [&](int asking) -> std::optional<int> {
      if (const auto found = known.find(asking); found != known.end()) return found->second;
      if (!asked.contains(asking)) unknown.insert(asking);
      return std::nullopt;
    }, spec.traits);
    Decision decision{std::nullopt, std::nullopt, target};
    const auto* entry = spec.findEntry(code);
    if (entry == nullptr) return decision;
    decision.block = profileWriteBlock(spec, *entry, target, view);
    if (const auto* composite = vcpEntryAs<CompositeVcpEntry>(entry); composite && !decision.block) {
      const auto write = profileCompositeWrite(*composite, current, target, view);
      decision.value = write.value;
      decision.keptBack = write.keptBack;
      if (write.value == current) decision.block = write.keptBack;
    }
    return decision;
  }

  // Decides on `code` once every value its lock looks at is known (reading those not known).
  void decide(int code, int current) {
    const int target = profile.values.at(code);
    if (current == target) {
      conclude({code, ProfileValueStatus::unchanged, target, current, {}, {}});
      return;
    }
    std::set<int> unknown;
    auto decision = blockFor(code, current, unknown);
    if (!unknown.empty()) {
      readGovernors(code, current, std::move(unknown));
      return;
    }
    if (decision.block) {
      conclude({code, ProfileValueStatus::skipped, target, current, decision.block->reason, decision.block->ruleId});
      return;
    }
    write(code, target, decision.value, std::move(decision.keptBack));
  }

  void readGovernors(int code, int current, std::set<int> codes) {
    auto self = shared_from_this();
    auto pending = std::make_shared<std::size_t>(codes.size());
    for (const int governor : codes) {
      asked.insert(governor);
      read(governor, true).whenSettled([self, code, current, pending](const Result<VcpReadResult>&) {
        if (--*pending > 0) return;
        if (self->cancelled) {
          self->finish();
          return;
        }
        self->decide(code, current);
      });
    }
  }

  void write(int code, int target, int value, std::optional<ProfileWriteBlock> keptBack) {
    if (options.dryRun) {
      known[code] = value;
      conclude(written(code, target, value, keptBack));
      return;
    }
    auto self = shared_from_this();
    cache->updateValue(monitor.id, code, static_cast<std::uint32_t>(value));
    service->write(monitor, static_cast<std::uint8_t>(code), static_cast<std::uint32_t>(value), VcpPriority::normal)
        .whenSettled([self, code, target, value, keptBack](const Result<VcpWriteResult>& outcome) {
          const auto error = !outcome.ok() ? std::optional(outcome.error().message)
                             : !outcome.value().ok ? std::optional(outcome.value().error.value_or("Write failed"))
                                                   : std::nullopt;
          if (error) {
            self->cache->invalidate(self->monitor.id, code);
            self->conclude({code, ProfileValueStatus::failed, target, std::nullopt, *error, {}});
            return;
          }
          // A preset change rewrites the values it owns; the screens read them again.
          if (code == kVcpImageModeCode) {
            self->cache->invalidateCodes(self->monitor.id, imageModePresetAffectedCodes(self->spec.traits.hdrGate));
          }
          self->readBack(code, target, value, keptBack);
        });
  }

  // A write that took: applied, or, when locked sub-fields kept their bits, skipped for them.
  static ProfileValueOutcome written(int code, int target, int held, const std::optional<ProfileWriteBlock>& keptBack) {
    if (held == target || !keptBack) return {code, ProfileValueStatus::applied, target, held, {}, {}};
    return {code, ProfileValueStatus::skipped, target, held, keptBack->reason, keptBack->ruleId};
  }

  // Untagged: a cancel never leaves a written value unconfirmed.
  void readBack(int code, int target, int sent, std::optional<ProfileWriteBlock> keptBack) {
    auto self = shared_from_this();
    read(code, false).then([self, code, target, sent, keptBack](const VcpReadResult& result) {
      if (!result.ok) {
        self->conclude({code, ProfileValueStatus::failed, target, std::nullopt,
                        "written, but the read-back failed: " + result.error.value_or("Read failed"), {}});
        return;
      }
      const int held = static_cast<int>(result.value);
      if (held == sent) {
        self->conclude(written(code, target, held, keptBack));
      } else {
        self->conclude({code, ProfileValueStatus::failed, target, held,
                        "the monitor kept " + std::to_string(held) + " instead of " + std::to_string(sent), {}});
      }
    });
  }
};

ProfileApplyController::ProfileApplyController(EventLoop& loop, std::shared_ptr<VcpService> service,
                                               std::shared_ptr<VcpCacheController> cache, Monitor monitor,
                                               MonitorProfile profile, Options options)
    : monitor_(monitor), profile_(profile) {
  run_ = std::make_shared<Run>(loop, std::move(service), std::move(cache), std::move(monitor), std::move(profile), options,
                               state_);
}

ProfileApplyController::~ProfileApplyController() {
  run_->state = nullptr;
  run_->cancelled = true;
  run_->service->cancelByTag(run_->tag);
}

void ProfileApplyController::start() {
  if (auto mismatch = profileMismatch(profile_, monitor_)) {
    state_.set({{}, 0, true, false, std::move(mismatch)});
    return;
  }
  run_->begin();
}

void ProfileApplyController::cancel() {
  if (state().finished || run_->cancelled) return;
  run_->cancelled = true;
  run_->service->cancelByTag(run_->tag);
}

}  // namespace dravolin
