#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/loop/event_loop.h"
#include "core/providers/provider_container.h"
#include "core/state/observable.h"
#include "features/controls/vcp_read_scheduler.h"
#include "features/home/image_mode/image_mode_presets.h"
#include "features/home/monitor_topology_scene.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/specs/vcp_spec.h"
#include "features/monitors/vcp/vcp_cache_controller.h"
#include "features/monitors/vcp/vcp_service.h"

namespace dravolin {

// What a monitor's model gives the bar: its image-mode setting, its HDR gate and whether it
// can show a second picture.
struct ImageModeBarSetup {
  std::shared_ptr<const NonContinuousVcpEntry> entry;
  std::optional<VcpHdrGate> gate;
  bool supportsPipPbp = false;
};

enum class ImageModeBarStatus { loading, readFailed, presets };

struct ImageModeBarState {
  ImageModeBarStatus status = ImageModeBarStatus::loading;
  std::string error;         // readFailed: why the image mode could not be read
  ImageModePresets presets;  // presets: the buttons and the one selected
  friend bool operator==(const ImageModeBarState&, const ImageModeBarState&) = default;
};

// The image mode bar of one monitor: shows the presets that suit the dynamic range in effect
// and switches between them. It reads the image mode itself, and the PIP/PBP mode and the HDR
// gate code when the cache lacks them; those two are shared with other screens, so their
// answers are stored even if the bar is gone by then. Choosing a preset writes it and drops
// the cached values a preset may change, so every screen showing them reads them again (the
// VCP service holds later traffic back until the monitor has switched). One instance per
// monitor record; it cleans up after itself when destroyed.
class ImageModeBarController {
 public:
  ImageModeBarController(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                         std::shared_ptr<VcpService> service, Monitor monitor, ImageModeBarSetup setup);
  ~ImageModeBarController();
  ImageModeBarController(const ImageModeBarController&) = delete;
  ImageModeBarController& operator=(const ImageModeBarController&) = delete;

  [[nodiscard]] const ImageModeBarState& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const ImageModeBarState&)> listener) {
    return state_.subscribe(std::move(listener));
  }
  [[nodiscard]] const Monitor& monitor() const { return monitor_; }

  // The user picked the preset with option id `optionId`. Picking the current one sends nothing.
  void select(const std::string& optionId);

  // Withdraws the image mode's queued read and, on the next turn of the loop, drops its entry
  // if still loading, so that the next viewer reads it again. The shared reads run on. Runs on
  // destruction too; a second call does nothing.
  void dispose();

 private:
  void watch(int code, VcpReadScheduler& reads);
  void publish();
  [[nodiscard]] std::optional<int> valueOf(int code) const;

  EventLoop& loop_;
  std::shared_ptr<VcpCacheController> cache_;
  std::shared_ptr<VcpService> service_;
  Monitor monitor_;
  ImageModeBarSetup setup_;
  std::unique_ptr<VcpReadScheduler> ownReads_;
  std::unique_ptr<VcpReadScheduler> sharedReads_;
  std::vector<Subscription> watches_;
  Observable<ImageModeBarState> state_;
  bool disposed_ = false;
};

// The bar the scene shows for its selected monitor, over the application's providers; null
// when the scene shows none.
std::unique_ptr<ImageModeBarController> makeImageModeBarController(ProviderContainer& container,
                                                                   const MonitorTopologySceneModel& scene);

}  // namespace dravolin
