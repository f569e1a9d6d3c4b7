#include "features/controls/quick_controls_controller.h"

#include <set>
#include <string>
#include <utility>

#include "features/controls/quick_settings_body.h"

namespace dravolin {

QuickControlsController::QuickControlsController(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                                                 std::shared_ptr<VcpService> service, Monitor monitor,
                                                 const VcpSpec& spec, std::function<bool()> cardVisible)
    : loop_(loop),
      cache_(std::move(cache)),
      service_(std::move(service)),
      monitor_(std::move(monitor)),
      spec_(&spec),
      cardVisible_(std::move(cardVisible)),
      reads_(std::make_unique<VcpReadScheduler>(loop_, cache_, service_, monitor_, [this] { return priority(); })),
      writes_(loop_, cache_, service_, monitor_, [this] { return priority(); }) {
  watchCodes();
}

QuickControlsController::~QuickControlsController() { dispose(); }

VcpPriority QuickControlsController::priority() const { return quickSettingsPriority(cardVisible_ && cardVisible_()); }

void QuickControlsController::onChanged(int code, std::uint32_t value) {
  if (disposed_) return;
  writes_.change(code, value);
}

void QuickControlsController::update(Monitor monitor, const VcpSpec& spec) {
  if (disposed_) return;
  monitor_ = std::move(monitor);
  spec_ = &spec;
  reads_->setMonitor(monitor_);
  writes_.setMonitor(monitor_);
  watchCodes();
}

void QuickControlsController::watchCodes() {
  watches_.clear();
  sliders_.clear();
  watchedValues_.clear();
  codes_ = quickControlsCodes(*spec_);
  for (const int code : {kBrightnessCode, kContrastCode}) {
    const auto key = VcpCacheController::keyOf(monitor_.id, code);
    watches_.push_back(cache_->watch(key, [this, code](const VcpCacheEntry* entry) { onSliderEntry(code, entry); }));
    sliders_[code] = cache_->read(monitor_.id, code);
  }
  for (const int code : codes_.watched) {
    const auto key = VcpCacheController::keyOf(monitor_.id, code);
    watches_.push_back(cache_->watch(key, [this, code](const VcpCacheEntry* entry) { onWatchedEntry(code, entry); }));
    const auto entry = cache_->read(monitor_.id, code);
    if (entry && entry->value) watchedValues_[code] = static_cast<int>(*entry->value);
  }
  for (const int code : codes_.readWhenMissing) {
    if (!cache_->read(monitor_.id, code)) reads_->scheduleRead(code);
  }
  publish();
}

void QuickControlsController::onSliderEntry(int code, const VcpCacheEntry* entry) {
  sliders_[code] = entry ? std::optional(*entry) : std::nullopt;
  if (!entry) reads_->scheduleRead(code);
  publish();
}

void QuickControlsController::onWatchedEntry(int code, const VcpCacheEntry* entry) {
  if (entry && entry->value) {
    watchedValues_[code] = static_cast<int>(*entry->value);
  } else {
    watchedValues_.erase(code);
  }
  if (!entry && codes_.readWhenMissing.count(code) != 0) reads_->scheduleRead(code);
  publish();
}

void QuickControlsController::publish() {
  const auto enable = resolveQuickControlsEnableState(monitor_, *spec_, watchedValues_);
  state_.set(QuickControlsState{
      .brightness = {kBrightnessCode, StringKey::quickSettingsBrightness, sliders_[kBrightnessCode], enable.brightness},
      .contrast = {kContrastCode, StringKey::quickSettingsContrast, sliders_[kContrastCode], enable.contrast},
      .hdrActive = enable.hdrActive});
}

void QuickControlsController::dispose() {
  if (disposed_) return;
  disposed_ = true;
  watches_.clear();
  writes_.flush();

  std::set<int> withdrawn{kBrightnessCode, kContrastCode};
  withdrawn.insert(reads_->issuedCodes().begin(), reads_->issuedCodes().end());
  reads_.reset();  // scheduled and running reads no longer touch the cache
  withdrawReads(loop_, cache_, *service_, monitor_.id, withdrawn);
}

}  // namespace dravolin
