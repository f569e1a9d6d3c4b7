/*
 * Runs the panel's actions and publishes their progress and outcome as one observable state. save
 * and apply start a job and return; the job's notifications arrive in onCapture and onApply, which
 * bring the activity back to idle at the end. The other actions finish within the call. Lists
 * returned by the store pass through take, which refreshes both the full list and the part shown
 * for the monitor, and errors end in fail.
 */
#include "features/profiles/profiles_panel_controller.h"

#include <algorithm>

#include "core/settings/atomic_file.h"
#include "features/profiles/profile_file_format.h"

namespace dravolin {

ProfilesPanelController::ProfilesPanelController(EventLoop& loop, std::shared_ptr<VcpService> service,
                                                 std::shared_ptr<VcpCacheController> cache, ProfileStore store, Clock clock)
    : loop_(loop), service_(std::move(service)), cache_(std::move(cache)), store_(std::move(store)), clock_(std::move(clock)) {}

// Edits a copy and sets it once, so the fields changed by one step are published together.
void ProfilesPanelController::update(const std::function<void(ProfilesPanelState&)>& change) {
  auto next = state_.value();
  change(next);
  state_.set(std::move(next));
}

void ProfilesPanelController::setMonitor(std::optional<Monitor> monitor) {
  // The same id means only the record is refreshed: a running job, the list and the last message
  // stay as they are.
  if (monitor_ && monitor && monitor_->id == monitor->id) {
    monitor_ = std::move(monitor);  // a later record of the same monitor
    return;
  }
  // The subscription goes first, so the old jobs are destroyed with this controller no longer
  // listening to them.
  jobSubscription_.reset();
  capture_.reset();
  apply_.reset();
  monitor_ = std::move(monitor);
  // Everything starts over except the set-aside notice: the store reports that file only once, so
  // clearing it here would lose the news on a monitor change.
  update([](ProfilesPanelState& s) { s = ProfilesPanelState{{}, {}, 0, 0, {}, {}, {}, {}, s.setAsideAs}; });
  reload();
}

bool ProfilesPanelController::take(const Result<ProfilesLoad>& loaded) {
  if (!loaded.ok()) {
    fail(loaded.error().message);
    return false;
  }
  // Holds the profiles of other models too, because names are unique across the whole file; only
  // the items below are narrowed to the monitor.
  all_ = loaded.value().profiles;
  std::vector<ProfilesPanelItem> items;
  if (monitor_) {
    for (const auto& profile : profilesForMonitor(all_, *monitor_)) {
      items.push_back({profile.name, profile.savedAt, profileSavedFrom(profile, *monitor_)});
    }
  }
  update([&](ProfilesPanelState& s) {
    s.profiles = std::move(items);
    // Assigned only when present, so a later load that finds nothing wrong does not wipe the
    // notice.
    if (loaded.value().setAsideAs) s.setAsideAs = loaded.value().setAsideAs->string();
  });
  return true;
}

void ProfilesPanelController::fail(std::string error) {
  // Going back to idle matters as much as the message: save, apply and remove do nothing while
  // another activity is set.
  update([&](ProfilesPanelState& s) {
    s.activity = ProfilesPanelActivity::idle;
    s.message = ProfilesPanelMessage::failed;
    s.error = std::move(error);
  });
}

void ProfilesPanelController::reload() { take(store_.load()); }

void ProfilesPanelController::save(const std::string& name) {
  if (!monitor_ || state().activity != ProfilesPanelActivity::idle || name.empty()) return;
  // The timestamp is taken when the save starts, not when the last value has been read.
  capture_ = std::make_unique<ProfileCaptureController>(loop_, service_, cache_, *monitor_, name, utcTimestamp(clock_()));
  update([](ProfilesPanelState& s) {
    s.activity = ProfilesPanelActivity::saving;
    s.done = 0;
    s.message = ProfilesPanelMessage::none;
    s.summary.reset();
    s.lines.clear();
  });
  // Subscribing before start() means that progress reported during start() is not missed.
  jobSubscription_ = capture_->subscribe([this](const ProfileCaptureState& capture) { onCapture(capture); });
  capture_->start();
}

void ProfilesPanelController::onCapture(const ProfileCaptureState& capture) {
  update([&](ProfilesPanelState& s) {
    s.done = capture.read;
    s.total = capture.total;
  });
  if (!capture.finished) return;
  std::vector<ProfilesPanelLine> notRead;
  for (const auto& [code, error] : capture.failures) notRead.push_back({code, ProfileValueStatus::failed, error});
  if (capture.cancelled || !capture.profile) {
    // A cancelled or empty capture never reaches the store, so an existing profile of that name
    // stays as it was.
    update([](ProfilesPanelState& s) {
      s.activity = ProfilesPanelActivity::idle;
      s.message = ProfilesPanelMessage::cancelled;
    });
    return;
  }
  const auto profile = *capture.profile;
  // On failure take has already set idle, the failed message and the error, so nothing may
  // overwrite them here.
  if (!take(store_.put(profile))) return;
  update([&](ProfilesPanelState& s) {
    s.activity = ProfilesPanelActivity::idle;
    s.message = ProfilesPanelMessage::saved;
    s.lines = std::move(notRead);
  });
}

void ProfilesPanelController::apply(const std::string& name) {
  if (!monitor_ || state().activity != ProfilesPanelActivity::idle) return;
  const auto found = std::find_if(all_.begin(), all_.end(), [&](const MonitorProfile& p) { return p.name == name; });
  if (found == all_.end()) return;
  apply_ = std::make_unique<ProfileApplyController>(loop_, service_, cache_, *monitor_, *found, ProfileApplyController::Options{});
  update([](ProfilesPanelState& s) {
    s.activity = ProfilesPanelActivity::applying;
    s.done = 0;
    s.message = ProfilesPanelMessage::none;
    s.summary.reset();
    s.lines.clear();
  });
  jobSubscription_ = apply_->subscribe([this](const ProfileApplyState& apply) { onApply(apply); });
  apply_->start();
}

void ProfilesPanelController::onApply(const ProfileApplyState& apply) {
  update([&](ProfilesPanelState& s) {
    s.done = apply.done;
    s.total = apply.outcomes.size();
  });
  if (!apply.finished) return;
  // A refused apply is shown as a failure with its reason, without counts or lines.
  if (apply.refusal) {
    fail(*apply.refusal);
    return;
  }
  std::vector<ProfilesPanelLine> lines;
  for (const auto& outcome : apply.outcomes) {
    // Only values that were not brought to the target get a line; applied and unchanged ones
    // appear just in the counts.
    if (outcome.status == ProfileValueStatus::skipped || outcome.status == ProfileValueStatus::failed) {
      lines.push_back({outcome.code, outcome.status, outcome.reason});
    }
  }
  update([&](ProfilesPanelState& s) {
    s.activity = ProfilesPanelActivity::idle;
    s.message = apply.cancelled ? ProfilesPanelMessage::cancelled : ProfilesPanelMessage::none;
    // The order is fixed by the summary field: applied, unchanged, skipped, failed.
    s.summary = std::array{apply.count(ProfileValueStatus::applied), apply.count(ProfileValueStatus::unchanged),
                           apply.count(ProfileValueStatus::skipped), apply.count(ProfileValueStatus::failed)};
    s.lines = std::move(lines);
  });
}

void ProfilesPanelController::remove(const std::string& name) {
  if (state().activity != ProfilesPanelActivity::idle) return;
  take(store_.remove(name));
}

void ProfilesPanelController::exportTo(const std::string& name, const std::filesystem::path& file) {
  // Exports the profile as last loaded; the store is not read again.
  const auto found = std::find_if(all_.begin(), all_.end(), [&](const MonitorProfile& p) { return p.name == name; });
  if (found == all_.end()) return;
  try {
    writeFileAtomically(file, encodeProfileExport(*found));
  } catch (const std::exception& error) {
    fail(error.what());
    return;
  }
  update([](ProfilesPanelState& s) { s.message = ProfilesPanelMessage::exported; });
}

void ProfilesPanelController::importFrom(const std::filesystem::path& file) {
  reload();  // names taken by the other program count too
  // A placeholder, since the result needs a value before the try; both paths below replace it.
  Result<MonitorProfile> profile = Error::failure("");
  try {
    profile = decodeProfileExport(readWholeFile(file));
  } catch (const std::exception& error) {
    profile = Error::failure(error.what());
  }
  if (!profile.ok()) {
    fail(file.filename().string() + ": " + profile.error().message);
    return;
  }
  // An import never replaces a profile: a name already taken gets a number.
  auto imported = profile.value();
  const auto taken = [&](const std::string& name) {
    return std::any_of(all_.begin(), all_.end(), [&](const MonitorProfile& p) { return p.name == name; });
  };
  // The suffix is always added to the original name, so suffixes do not pile up: with "Night" and
  // "Night (2)" taken, n = 2 gives a taken name and n = 3 gives "Night (3)".
  for (int n = 2; taken(imported.name); ++n) imported.name = profile.value().name + " (" + std::to_string(n) + ")";
  if (!take(store_.put(imported))) return;
  update([](ProfilesPanelState& s) { s.message = ProfilesPanelMessage::imported; });
}

// Only asks the jobs to stop; the activity changes when a job reports that it has finished.
void ProfilesPanelController::cancel() {
  if (capture_) capture_->cancel();
  if (apply_) apply_->cancel();
}

}  // namespace dravolin
