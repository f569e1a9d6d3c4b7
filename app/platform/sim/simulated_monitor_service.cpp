#include "platform/sim/simulated_monitor_service.h"

#include <string>

#include "features/monitors/edid/edid_data.h"
#include "features/monitors/grouping/duplicate_groups.h"
#include "features/monitors/model/manufacturer_table.h"

namespace dravolin {

struct SimulatedMonitorService::Enumeration {
  explicit Enumeration(EventLoop& loop) : promise(loop) {}

  Promise<std::vector<Monitor>> promise;
  std::vector<Monitor> monitors;                  // enumeration order
  std::vector<bool> primarySource;                // per monitor
  std::vector<std::vector<std::size_t>> groups;  // monitor indexes sharing a rectangle
  std::vector<std::shared_ptr<SimulatedMonitor>> simulated;  // per monitor
};

SimulatedMonitorService::SimulatedMonitorService(EventLoop& loop, std::shared_ptr<const SimulatedFleet> fleet)
    : loop_(loop), fleet_(std::move(fleet)), prober_(loop) {}

SimulatedMonitorService::~SimulatedMonitorService() = default;

Future<std::vector<Monitor>> SimulatedMonitorService::enumerateMonitors() {
  auto run = std::make_shared<Enumeration>(loop_);
  for (const auto& member : fleet_->members()) {
    if (member.monitor->isVanished()) continue;
    const auto& display = fleet_->displayOf(member);
    const auto& config = member.monitor->config();
    const auto edid = member.edid.empty() ? std::nullopt : EdidData::parse(member.edid);

    Monitor monitor;
    monitor.id = member.id;
    const auto edidName = edid ? edid->monitorName() : std::nullopt;
    monitor.name = edidName && !edidName->empty() ? *edidName
                   : !config.description.empty() ? config.description
                                                 : member.sourceName;
    monitor.manufacturerId = edid ? edid->manufacturerId : "";
    monitor.serialNumber = edid ? edid->serialText() : "";
    monitor.manufacturer = manufacturerNameFromPnpId(monitor.manufacturerId);
    monitor.position = PointF{static_cast<double>(display.x), static_cast<double>(display.y)};
    monitor.size = SizeF{static_cast<double>(display.width), static_cast<double>(display.height)};
    monitor.refreshRate = static_cast<double>(display.refreshRate);
    // Windows reports advanced colour per output; the simulated output runs HDR when told to.
    monitor.hdrEnabled = member.monitor->outputHdr();

    run->primarySource.push_back(display.primary);
    run->monitors.push_back(std::move(monitor));
    run->simulated.push_back(member.monitor);
  }
  run->groups = groupDuplicateMonitors(run->monitors);
  for (std::size_t i = 0; i < run->monitors.size(); ++i) {
    if (run->primarySource[i]) {
      run->monitors[i].isPrimary = true;
      break;
    }
  }
  probeFrom(run, 0);
  return run->promise.future();
}

void SimulatedMonitorService::probeFrom(const std::shared_ptr<Enumeration>& run, std::size_t group) {
  if (group == run->groups.size()) {
    run->promise.resolve(std::move(run->monitors));
    return;
  }
  std::vector<std::shared_ptr<SimulatedMonitor>> members;
  for (const auto index : run->groups[group]) members.push_back(run->simulated[index]);
  prober_
      .probeGroup(members.size(),
                  [members] {
                    const DdcCiProbePacing pacing;
                    const auto started = pacing.now();
                    std::vector<bool> flags;
                    for (std::size_t i = 0; i < members.size(); ++i) {
                      const auto readVersion = [&monitor = *members[i]] {
                        std::uint32_t current = 0;
                        std::uint32_t maximum = 0;
                        return monitor.getVcp(kVcpVersionCode, current, maximum);
                      };
                      flags.push_back(probeWithRetriesSync(readVersion, pacing, ddcCiProbeDeadline(started, i)));
                    }
                    return flags;
                  })
      .then([this, alive = std::weak_ptr<int>(alive_), run, group](const std::vector<bool>& flags) {
        if (alive.expired()) return;
        const auto& indexes = run->groups[group];
        for (std::size_t i = 0; i < indexes.size() && i < flags.size(); ++i) {
          run->monitors[indexes[i]].ddcCiSupported = flags[i];
        }
        probeFrom(run, group + 1);
      });
}

}  // namespace dravolin
