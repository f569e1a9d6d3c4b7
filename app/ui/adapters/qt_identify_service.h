#pragma once

#include <cstddef>
#include <list>
#include <memory>

#include "core/loop/event_loop.h"
#include "features/home/identify_service.h"

namespace dravolin {

// The identify frame as a borderless, click-through, always-on-top window shaped to an
// 8-pixel ring along the monitor's edges, so it needs no compositor for its see-through middle.
// The service owns its frames: when it is disposed (the session ends) the frames still showing
// close at once and their flashes never complete, so nothing outlives the session's loop.
class QtIdentifyService final : public IdentifyService {
 public:
  static constexpr int kFrameWidth = 8;
  static constexpr auto kShowTime = std::chrono::milliseconds(1500);

  explicit QtIdentifyService(EventLoop& loop);
  ~QtIdentifyService() override;
  QtIdentifyService(const QtIdentifyService&) = delete;
  QtIdentifyService& operator=(const QtIdentifyService&) = delete;

  Future<void> flash(const Monitor& monitor) override;

 private:
  struct Frame;

  EventLoop& loop_;
  std::list<std::unique_ptr<Frame>> frames_;
};

}  // namespace dravolin
