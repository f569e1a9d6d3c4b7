#pragma once

#include <QObject>
#include <QScreen>
#include <filesystem>
#include <vector>

#include "core/loop/event_loop.h"
#include "features/monitors/services/display_events_service.h"
#include "features/monitors/services/monitor_service.h"
#include "features/monitors/vcp/vcp_transport.h"

namespace dravolin {

// The monitors as the desktop's screens report them: name, geometry and refresh rate, with
// the maker and model from the connector's EDID when the kernel exposes a matching one.
// DDC/CI is not offered here.
class QtScreenMonitorService final : public MonitorService {
 public:
  QtScreenMonitorService(EventLoop& loop, std::filesystem::path drmFolder = "/sys/class/drm")
      : loop_(loop), drmFolder_(std::move(drmFolder)) {}
  Future<std::vector<Monitor>> enumerateMonitors() override;

 private:
  EventLoop& loop_;
  std::filesystem::path drmFolder_;
};

// Without DDC/CI access every read and every write fails with the same reason.
class UnavailableVcpTransport final : public VcpTransport {
 public:
  VcpReadResult readVcpSync(MonitorCoord coord, std::uint8_t code) override;
  VcpWriteResult writeVcpSync(MonitorCoord coord, std::uint8_t code, std::uint32_t value) override;
};

// Reports the desktop's screen changes (added, removed, moved, resized) as "display" events.
class QtScreenEvents final : public QObject {
  Q_OBJECT

 public:
  explicit QtScreenEvents(DisplayEventsService& events, QObject* parent = nullptr);

 private:
  void watch(QScreen* screen);

  DisplayEventsService& events_;
};

}  // namespace dravolin
