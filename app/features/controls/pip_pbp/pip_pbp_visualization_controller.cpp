#include "features/controls/pip_pbp/pip_pbp_visualization_controller.h"

#include <chrono>
#include <utility>

#include "features/monitors/specs/vcp_codes.h"

namespace dravolin {
namespace {

// The monitor needs this long to swap its windows before their inputs read true again.
constexpr Duration kDisplaySwitchSettleDelay = std::chrono::seconds(2);

std::optional<int> valueOf(const VcpCacheEntry* entry) {
  return entry != nullptr && entry->value ? std::optional(static_cast<int>(*entry->value)) : std::nullopt;
}

}  // namespace

PipPbpVisualizationController::PipPbpVisualizationController(EventLoop& loop,
                                                             std::shared_ptr<VcpCacheController> cache,
                                                             std::shared_ptr<VcpService> service, Monitor monitor,
                                                             VcpEntryPtr switchEntry)
    : loop_(loop),
      cache_(std::move(cache)),
      service_(std::move(service)),
      monitor_(std::move(monitor)),
      switchEntry_(std::move(switchEntry)),
      reads_(std::make_unique<VcpReadScheduler>(loop_, cache_, service_, monitor_, [] { return VcpPriority::low; },
                                                VcpReadScheduler::ZeroMaximum::accepted)) {
  follow(kPipPbpModeCode, &PipPbpValues::mode);
  follow(kInputSelectCode, &PipPbpValues::mainInput);
  follow(kPipPbpSourceCode, &PipPbpValues::subInput);
  follow(kPipPbpLayoutCode, &PipPbpValues::layout);
  follow(kPipPbpAudioCode, &PipPbpValues::audio);
  follow(kKvmCode, &PipPbpValues::kvm);
  ensureMainInput();
}

PipPbpVisualizationController::~PipPbpVisualizationController() { dispose(); }

void PipPbpVisualizationController::setMonitor(Monitor monitor) {
  if (disposed_) return;
  monitor_ = std::move(monitor);
  reads_->setMonitor(monitor_);
}

void PipPbpVisualizationController::follow(int code, std::optional<int> PipPbpValues::*field) {
  const auto update = [this, field](const VcpCacheEntry* entry) {
    auto next = state_.value();
    next.*field = valueOf(entry);
    state_.set(std::move(next));
  };
  const auto cached = cache_->read(monitor_.id, code);
  update(cached ? &*cached : nullptr);
  const auto key = VcpCacheController::keyOf(monitor_.id, code);
  watches_.push_back(cache_->watch(key, [this, code, update](const VcpCacheEntry* entry) {
    update(entry);
    if (code == kInputSelectCode) ensureMainInput();
  }));
}

void PipPbpVisualizationController::ensureMainInput() {
  if (!disposed_ && !cache_->read(monitor_.id, kInputSelectCode)) reads_->scheduleRead(kInputSelectCode);
}

bool PipPbpVisualizationController::canSwap() const {
  return switchEntry_ != nullptr && showsSecondPicture(pipPbpModeOf(state().mode));
}

void PipPbpVisualizationController::swap() {
  if (disposed_ || !canSwap()) return;
  const auto* choices = vcpEntryAs<NonContinuousVcpEntry>(*switchEntry_);
  if (choices == nullptr || choices->options.empty()) return;
  // Not awaited: whatever the monitor did shows when the values are read again.
  (void)service_->write(monitor_, static_cast<std::uint8_t>(kDisplaySwitchCode),
                        static_cast<std::uint32_t>(choices->options.front().value), VcpPriority::low);
  cache_->invalidateAllAfterDelay(kDisplaySwitchSettleDelay);
}

void PipPbpVisualizationController::dispose() {
  if (disposed_) return;
  disposed_ = true;
  watches_.clear();
  reads_.reset();  // a read under way no longer touches the cache
  withdrawReads(loop_, cache_, *service_, monitor_.id, {kInputSelectCode});
}

}  // namespace dravolin
