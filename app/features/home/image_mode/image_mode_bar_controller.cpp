#include "features/home/image_mode/image_mode_bar_controller.h"

#include <algorithm>
#include <utility>

#include "core/loop/event_loop_provider.h"
#include "features/monitors/specs/vcp_codes.h"
#include "features/monitors/vcp/vcp_cache_provider.h"
#include "features/monitors/vcp/vcp_service_provider.h"

namespace dravolin {

ImageModeBarController::ImageModeBarController(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                                               std::shared_ptr<VcpService> service, Monitor monitor,
                                               ImageModeBarSetup setup)
    : loop_(loop),
      cache_(std::move(cache)),
      service_(std::move(service)),
      monitor_(std::move(monitor)),
      setup_(std::move(setup)) {
  const auto normal = [] { return VcpPriority::normal; };
  // Image mode reports the preset as its value; the maximum means nothing to it.
  ownReads_ = std::make_unique<VcpReadScheduler>(loop_, cache_, service_, monitor_, normal,
                                                 VcpReadScheduler::ZeroMaximum::accepted);
  sharedReads_ = std::make_unique<VcpReadScheduler>(loop_, cache_, service_, monitor_, normal,
                                                    VcpReadScheduler::ZeroMaximum::accepted,
                                                    VcpReadScheduler::LateResults::stored);
  watch(kVcpImageModeCode, *ownReads_);
  if (setup_.supportsPipPbp) watch(kPipPbpModeCode, *sharedReads_);
  if (setup_.gate) watch(setup_.gate->code, *sharedReads_);
  publish();
}

ImageModeBarController::~ImageModeBarController() { dispose(); }

void ImageModeBarController::watch(int code, VcpReadScheduler& reads) {
  const auto key = VcpCacheController::keyOf(monitor_.id, code);
  watches_.push_back(cache_->watch(key, [this, &reads, code](const VcpCacheEntry* entry) {
    if (entry == nullptr) reads.scheduleRead(code);
    publish();
  }));
  if (!cache_->read(monitor_.id, code)) reads.scheduleRead(code);
}

std::optional<int> ImageModeBarController::valueOf(int code) const {
  const auto entry = cache_->read(monitor_.id, code);
  if (!entry || !entry->value) return std::nullopt;
  return static_cast<int>(*entry->value);
}

void ImageModeBarController::publish() {
  const auto imageMode = cache_->read(monitor_.id, kVcpImageModeCode);
  const auto gateEntry = setup_.gate ? cache_->read(monitor_.id, setup_.gate->code) : std::nullopt;
  const bool gateReady = !setup_.gate || (gateEntry && !gateEntry->loading);
  if (!imageMode || imageMode->loading || !gateReady) {
    state_.set({});
    return;
  }
  if (imageMode->error) {
    state_.set({ImageModeBarStatus::readFailed, *imageMode->error, {}});
    return;
  }
  const auto pipPbp = setup_.supportsPipPbp ? valueOf(kPipPbpModeCode) : std::nullopt;
  const auto gateValue = setup_.gate ? valueOf(setup_.gate->code) : std::nullopt;
  const bool hdr = imageModeHdrEffective(monitor_.hdrEnabled, pipPbp, setup_.gate, gateValue);
  const auto current = imageMode->value ? std::optional(static_cast<int>(*imageMode->value)) : std::nullopt;
  state_.set({ImageModeBarStatus::presets, {}, offeredImageModePresets(*setup_.entry, hdr, current)});
}

void ImageModeBarController::select(const std::string& optionId) {
  if (disposed_ || state().status != ImageModeBarStatus::presets) return;
  const auto& options = setup_.entry->options;
  const auto option = std::find_if(options.begin(), options.end(),
                                   [&optionId](const VcpOption& candidate) { return candidate.id == optionId; });
  if (option == options.end()) return;
  if (valueOf(kVcpImageModeCode) == option->value) return;
  const auto value = static_cast<std::uint32_t>(option->value);
  cache_->updateValue(monitor_.id, kVcpImageModeCode, value);
  (void)service_->write(monitor_, static_cast<std::uint8_t>(kVcpImageModeCode), value, VcpPriority::normal);
  cache_->invalidateCodes(monitor_.id, imageModePresetAffectedCodes(setup_.gate));
}

void ImageModeBarController::dispose() {
  if (disposed_) return;
  disposed_ = true;
  watches_.clear();
  ownReads_.reset();  // its running read no longer touches the cache
  sharedReads_.reset();
  withdrawReads(loop_, cache_, *service_, monitor_.id, {kVcpImageModeCode});
}

std::unique_ptr<ImageModeBarController> makeImageModeBarController(ProviderContainer& container,
                                                                   const MonitorTopologySceneModel& scene) {
  if (!scene.imageModeEntry || !scene.selected) return nullptr;
  return std::make_unique<ImageModeBarController>(container.read(eventLoopProvider),
                                                  container.readShared(vcpCacheProvider),
                                                  container.readShared(vcpServiceProvider), *scene.selected,
                                                  ImageModeBarSetup{scene.imageModeEntry, scene.hdrGate, scene.pipPbp});
}

}  // namespace dravolin
