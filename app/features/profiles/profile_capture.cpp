/*
 * Builds a monitor profile by queuing a read for each profile entry of the model and collecting
 * the answers as they settle. Progress, failures and the finished profile are published through
 * one observable state, replaced as a whole at each step. The working data sits in a shared object
 * that pending callbacks also hold, so an answer may arrive after the controller is gone.
 */
#include "features/profiles/profile_capture.h"

#include "features/monitors/specs/vcp_spec_registry.h"

namespace dravolin {

struct ProfileCaptureController::Run {
  EventLoop& loop;
  std::shared_ptr<VcpService> service;
  std::shared_ptr<VcpCacheController> cache;
  Monitor monitor;
  MonitorProfile profile;
  std::string tag;
  Observable<ProfileCaptureState>* state;  // null once the controller is gone
  bool cancelled = false;

  void update(const std::function<void(ProfileCaptureState&)>& change) {
    if (state == nullptr) return;
    auto next = state->value();
    change(next);
    state->set(std::move(next));
  }

  // Called once per queued read. A read can fail as an errored outcome or as an answer whose own
  // `ok` is false; both still count towards the total. With three settings and one failure, `read`
  // reaches 3 and the profile holds two values.
  void settled(int code, const Result<VcpReadResult>& outcome) {
    if (outcome.ok() && outcome.value().ok) {
      profile.values[code] = static_cast<int>(outcome.value().value);
      cache->setSuccess(monitor.id, code, outcome.value().value, outcome.value().maximum);
    }
    update([&](ProfileCaptureState& s) {
      ++s.read;
      if (!outcome.ok()) {
        if (!outcome.error().isCancellation()) s.failures[code] = outcome.error().message;
      } else if (!outcome.value().ok) {
        s.failures[code] = outcome.value().error.value_or("Read failed");
      }
      if (s.read < s.total && !cancelled) return;
      s.finished = true;
      s.cancelled = cancelled;
      if (!cancelled) s.profile = profile;
    });
  }
};

ProfileCaptureController::ProfileCaptureController(EventLoop& loop, std::shared_ptr<VcpService> service,
                                                   std::shared_ptr<VcpCacheController> cache, Monitor monitor,
                                                   std::string name, std::string savedAt) {
  MonitorProfile profile;
  profile.name = std::move(name);
  profile.model = monitor.name;
  profile.manufacturerId = monitor.manufacturerId;
  profile.monitorId = monitor.id;
  profile.monitorSerial = monitor.serialNumber;
  profile.savedAt = std::move(savedAt);
  const std::string tag = "profile|" + monitor.id;
  run_ = std::make_shared<Run>(Run{loop, std::move(service), std::move(cache), std::move(monitor), std::move(profile), tag,
                                   &state_});
}

ProfileCaptureController::~ProfileCaptureController() {
  // Detached before the cancel, so a read settling from here on can't write to the controller's
  // state.
  run_->state = nullptr;
  run_->cancelled = true;
  run_->service->cancelByTag(run_->tag);
}

void ProfileCaptureController::start() {
  const auto& spec = resolveVcpSpec(run_->monitor.name, run_->monitor.manufacturerId);
  const auto entries = profileEntries(spec);
  // The total must be in place before the first read is queued, since `settled` compares against
  // it. With no entries no callback would come, so the capture finishes here.
  run_->update([&](ProfileCaptureState& s) {
    s.total = entries.size();
    s.finished = entries.empty();
    if (entries.empty()) s.profile = run_->profile;
  });
  for (const auto& entry : entries) {
    const int code = entry->code;
    run_->service->read(run_->monitor, static_cast<std::uint8_t>(code), VcpPriority::normal, run_->tag)
        .whenSettled([run = run_, code](const Result<VcpReadResult>& outcome) { run->settled(code, outcome); });
  }
}

void ProfileCaptureController::cancel() {
  if (state().finished || run_->cancelled) return;
  run_->cancelled = true;
  run_->service->cancelByTag(run_->tag);
}

}  // namespace dravolin
