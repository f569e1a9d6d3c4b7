#pragma once

#include "core/loop/event_loop.h"
#include "features/home/identify_service.h"

namespace dravolin {

// The identify frame as a borderless, click-through, always-on-top window shaped to an
// 8-pixel ring along the monitor's edges, so it needs no compositor for its see-through middle.
class QtIdentifyService final : public IdentifyService {
 public:
  static constexpr int kFrameWidth = 8;
  static constexpr int kShowMilliseconds = 1500;

  explicit QtIdentifyService(EventLoop& loop) : loop_(loop) {}
  Future<void> flash(const Monitor& monitor) override;

 private:
  EventLoop& loop_;
};

}  // namespace dravolin
