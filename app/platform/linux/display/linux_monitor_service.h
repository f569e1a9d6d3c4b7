#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/loop/event_loop.h"
#include "core/loop/loop_mailbox.h"
#include "features/monitors/services/desktop_screens.h"
#include "features/monitors/services/monitor_service.h"
#include "features/monitors/vcp/ddc_ci_probe.h"
#include "features/monitors/vcp/vcp_transport.h"
#include "platform/linux/ddc/i2c_device.h"
#include "platform/linux/ddc_bus_table.h"
#include "platform/linux/display/ddc_access.h"
#include "platform/linux/display/ddc_bus_finder.h"
#include "platform/linux/display/drm_connectors.h"

namespace dravolin {

// How long the EDID scan of `buses` display buses may take before the enumeration goes on
// without it: 2 s plus 0.5 s per bus, far more than the few milliseconds a bus takes.
std::chrono::milliseconds ddcBusScanTimeLimit(std::size_t buses);

// The monitors as the kernel's DRM connectors show them (read on a worker: the kernel may hold a
// read of a connector's EDID for long), placed on the desktop by the display server's screens. Each
// connected connector is one record, its id the connector's sysfs name ("card0-DP-1"): named from
// the EDID, else the screen's model, else the connector (a monitor whose EDID does not come through
// is a generic one). Built-in panels (eDP, LVDS, DSI) have no DDC/CI: they are listed with a text
// that says so, never scanned for or probed. A screen goes with the connector whose EDID it
// describes (model and serial number; the maker breaks ties), else with the connector of its name;
// position, size, refresh rate and the primary flag come from it. A connector no screen shows is
// still listed, without geometry: a monitor can be adjusted while the desktop leaves it dark, and
// kelvanectl has no screens at all. A screen without a connector (a driver that shows none in
// sysfs) is listed as "screen:<name>", without DDC/CI. Monitors showing the same non-empty
// rectangle form a duplicate group, physical indexes in order.
//
// Each monitor's DDC bus comes from sysfs; for connectors without one, a worker reads the EDID of
// display buses through `opener`, each with its lock in `locks` held, and matches it (see
// DdcBusFinder; limited by ddcBusScanTimeLimit), so the loop never waits on I2C. Monitors the scan
// cannot tell apart get no bus and say why. The buses go into `buses`, then each group is probed
// with a read of the MCCS version through `transport`, group after group. A monitor without a
// usable bus is not probed and gets the reason in `ddcCiProblem`.
class LinuxMonitorService final : public MonitorService {
 public:
  LinuxMonitorService(EventLoop& loop, DdcAccessPaths paths, std::shared_ptr<I2cBusOpener> opener,
                      std::shared_ptr<I2cBusLocks> locks, std::shared_ptr<DdcBusTable> buses,
                      std::shared_ptr<VcpTransport> transport, DesktopScreensSource screens,
                      DdcCiProbePacing pacing = {});
  ~LinuxMonitorService() override;
  LinuxMonitorService(const LinuxMonitorService&) = delete;
  LinuxMonitorService& operator=(const LinuxMonitorService&) = delete;

  Future<std::vector<Monitor>> enumerateMonitors() override;
  [[nodiscard]] std::string noMonitorsReason() const override;

 private:
  struct Enumeration;
  struct Scan;

  void describeMonitors(std::uint64_t sysfsRead, const std::vector<DrmConnector>& connectors,
                        std::vector<I2cAdapter> adapters);
  void scanBuses(const std::shared_ptr<Enumeration>& run);
  void finishScan(std::uint64_t scan, const std::vector<DdcBusMatch>& found, std::optional<int> deniedBus);
  void checkAccess(const std::shared_ptr<Enumeration>& run);
  void probeFrom(const std::shared_ptr<Enumeration>& run, std::size_t group);

  EventLoop& loop_;
  DdcAccessPaths paths_;
  std::shared_ptr<I2cBusOpener> opener_;
  std::shared_ptr<I2cBusLocks> locks_;
  std::shared_ptr<DdcBusTable> buses_;
  std::shared_ptr<VcpTransport> transport_;
  DesktopScreensSource screens_;
  DdcCiProbePacing pacing_;
  DdcCiProber prober_;
  std::shared_ptr<LoopMailbox> mailbox_;
  std::uint64_t nextSysfsRead_ = 0;
  std::map<std::uint64_t, std::shared_ptr<Enumeration>> readingSysfs_;  // waiting for what sysfs shows
  std::uint64_t nextScan_ = 0;
  std::map<std::uint64_t, std::unique_ptr<Scan>> scans_;
  // Continuations hold this weakly: one that runs after the service is gone does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace dravolin
