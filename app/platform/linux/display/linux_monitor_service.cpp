#include "platform/linux/display/linux_monitor_service.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "core/async/background_thread.h"
#include "features/monitors/edid/edid_data.h"
#include "features/monitors/grouping/duplicate_groups.h"
#include "features/monitors/model/manufacturer_table.h"
#include "platform/linux/display/ddc_bus_finder.h"
#include "platform/linux/display/drm_connectors.h"

namespace dravolin {
namespace {

constexpr std::size_t kEdidBlock = EdidData::kBaseBlockSize;

// What a connector's EDID says about the monitor in the words display servers use for a
// screen's model and serial number.
struct EdidIdentity {
  std::string manufacturerId;
  std::string manufacturer;
  std::vector<std::string> models;   // the name, and the product code as some servers show it
  std::vector<std::string> serials;  // the serial text and the serial number, when present
};

EdidIdentity identityOf(const std::vector<std::uint8_t>& bytes, const std::optional<EdidData>& edid) {
  EdidIdentity identity;
  if (!edid) return identity;
  identity.manufacturerId = edid->manufacturerId;
  identity.manufacturer = manufacturerNameFromPnpId(edid->manufacturerId);
  if (auto name = edid->monitorName(); name && !name->empty()) identity.models.push_back(std::move(*name));
  for (const auto& descriptor : edid->descriptors) {
    if (descriptor.tag == EdidDescriptorTag::monitorSerialNumber && descriptor.text) {
      identity.serials.push_back(*descriptor.text);
    }
  }
  // Bytes 10-11: product code; 12-15: serial number; both little-endian.
  const auto productCode = static_cast<unsigned>(bytes[10] | (bytes[11] << 8));
  identity.models.push_back(std::to_string(productCode));
  char hex[16];
  std::snprintf(hex, sizeof hex, "%04x", productCode);
  identity.models.emplace_back(hex);
  std::snprintf(hex, sizeof hex, "%04X", productCode);
  identity.models.emplace_back(hex);
  const auto serial = static_cast<std::uint32_t>(bytes[12]) | (static_cast<std::uint32_t>(bytes[13]) << 8) |
                      (static_cast<std::uint32_t>(bytes[14]) << 16) | (static_cast<std::uint32_t>(bytes[15]) << 24);
  if (serial != 0) identity.serials.push_back(std::to_string(serial));
  return identity;
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return text;
}

// The screen shows the monitor this EDID describes: same model, and no serial number that
// disagrees (display servers often leave the serial out).
bool describes(const DesktopScreen& screen, const EdidIdentity& identity) {
  if (screen.model.empty() || !contains(identity.models, screen.model)) return false;
  return screen.serialNumber.empty() || identity.serials.empty() || contains(identity.serials, screen.serialNumber);
}

// Display servers name makers from their own tables ("Dell Inc.", "Hewlett Packard"), which
// spell brands unlike ours, so the maker only breaks ties between equally good connectors.
bool sameMaker(const DesktopScreen& screen, const EdidIdentity& identity) {
  const auto theirs = lowerCase(screen.manufacturer);
  if (theirs.empty()) return false;
  if (theirs == lowerCase(identity.manufacturerId)) return true;
  return !identity.manufacturer.empty() && theirs.starts_with(lowerCase(identity.manufacturer));
}

// The kernel calls HDMI type A outputs "HDMI-A-1"; the X server's modesetting driver "HDMI-1".
bool sameOutputName(const std::string& connector, const std::string& screen) {
  if (connector == screen) return true;
  constexpr std::string_view kKernelHdmi = "HDMI-A-";
  return connector.starts_with(kKernelHdmi) && screen == "HDMI-" + connector.substr(kKernelHdmi.size());
}

// The connector each screen shows, by screen; none for a screen shown by no connector. A
// screen takes the connector its EDID details describe; among several (identical monitors)
// the one of its name, else the one of its maker, else the first. Without any, it takes the
// connector of its name. A connector goes to one screen only.
std::vector<std::optional<std::size_t>> matchScreens(const std::vector<DesktopScreen>& screens,
                                                     const std::vector<DrmConnector>& connectors,
                                                     const std::vector<EdidIdentity>& identities) {
  std::vector<std::optional<std::size_t>> shown(screens.size());
  std::vector<bool> taken(connectors.size(), false);
  for (std::size_t s = 0; s < screens.size(); ++s) {
    const auto& screen = screens[s];
    std::optional<std::size_t> best;
    int bestScore = -1;
    for (std::size_t c = 0; c < connectors.size(); ++c) {
      if (taken[c] || !describes(screen, identities[c])) continue;
      const int score =
          (sameOutputName(connectors[c].name, screen.name) ? 2 : 0) + (sameMaker(screen, identities[c]) ? 1 : 0);
      if (score > bestScore) {
        best = c;
        bestScore = score;
      }
    }
    for (std::size_t c = 0; !best && c < connectors.size(); ++c) {
      if (!taken[c] && sameOutputName(connectors[c].name, screen.name)) best = c;
    }
    if (best) {
      taken[*best] = true;
      shown[s] = best;
    }
  }
  return shown;
}

// eDP, LVDS and DSI connect a laptop's or tablet's own panel, which has no DDC/CI.
bool isBuiltInPanel(const std::string& connectorName) {
  return connectorName.starts_with("eDP-") || connectorName.starts_with("LVDS-") || connectorName.starts_with("DSI-");
}

void place(Monitor& monitor, const DesktopScreen& screen) {
  monitor.position = screen.position;
  monitor.size = screen.size;
  monitor.refreshRate = screen.refreshRate;
}

}  // namespace

std::chrono::milliseconds ddcBusScanTimeLimit(std::size_t buses) {
  return std::chrono::milliseconds(2000) + std::chrono::milliseconds(500) * static_cast<long>(buses);
}

struct LinuxMonitorService::Enumeration {
  explicit Enumeration(EventLoop& loop) : promise(loop) {}

  // What the monitor record does not carry, by monitor.
  struct Source {
    std::string output;              // the connector's (or screen's) output name, for texts
    bool connector = false;          // false: a screen without a connector
    bool builtInPanel = false;       // a laptop's own panel, never probed
    std::vector<std::uint8_t> edid;  // the connector's
    std::optional<int> bus;
    std::filesystem::path displayDevice;  // the connector's card's
    bool ambiguousBus = false;            // the scan found more than one bus it could be on
  };

  Promise<std::vector<Monitor>> promise;
  std::vector<Monitor> monitors;  // enumeration order
  std::vector<Source> sources;    // by monitor
  std::vector<std::vector<std::size_t>> groups;
  std::vector<I2cAdapter> adapters;  // as sysfs showed them when the enumeration began
  std::optional<int> deniedBus;  // a bus the scan could not open for lack of permission
};

struct LinuxMonitorService::Scan {
  std::shared_ptr<Enumeration> run;
  std::vector<std::size_t> monitors;  // the monitors searched for, in the order of the results
  Timer limit;
};

LinuxMonitorService::LinuxMonitorService(EventLoop& loop, DdcAccessPaths paths, std::shared_ptr<I2cBusOpener> opener,
                                         std::shared_ptr<I2cBusLocks> locks, std::shared_ptr<DdcBusTable> buses,
                                         std::shared_ptr<VcpTransport> transport, DesktopScreensSource screens,
                                         DdcCiProbePacing pacing)
    : loop_(loop),
      paths_(std::move(paths)),
      opener_(std::move(opener)),
      locks_(std::move(locks)),
      buses_(std::move(buses)),
      transport_(std::move(transport)),
      screens_(std::move(screens)),
      pacing_(std::move(pacing)),
      prober_(loop),
      mailbox_(LoopMailbox::create(loop)) {}

LinuxMonitorService::~LinuxMonitorService() { mailbox_->close(); }

std::string LinuxMonitorService::noMonitorsReason() const { return noConnectedDrmConnectorReason(paths_.sysfsRoot); }

// Reading a connector's `edid` waits while the kernel probes the connector (it holds the
// mode-setting lock then, for hundreds of milliseconds on hot-plug or resume), so sysfs is read
// on a worker; the worker gets plain values and hands back what it read.
Future<std::vector<Monitor>> LinuxMonitorService::enumerateMonitors() {
  auto run = std::make_shared<Enumeration>(loop_);
  const auto id = nextSysfsRead_++;
  readingSysfs_.emplace(id, run);
  startBackgroundThread([sysfsRoot = paths_.sysfsRoot, mailbox = mailbox_, alive = std::weak_ptr<int>(alive_), id, this] {
    auto connectors = readConnectedDrmConnectors(sysfsRoot);
    auto adapters = listI2cAdapters(sysfsRoot);
    mailbox->post([this, alive, id, connectors = std::move(connectors), adapters = std::move(adapters)]() mutable {
      if (!alive.expired()) describeMonitors(id, connectors, std::move(adapters));
    });
  });
  return run->promise.future();
}

void LinuxMonitorService::describeMonitors(std::uint64_t sysfsRead, const std::vector<DrmConnector>& connectors,
                                           std::vector<I2cAdapter> adapters) {
  const auto entry = readingSysfs_.find(sysfsRead);
  if (entry == readingSysfs_.end()) return;
  const auto run = entry->second;
  readingSysfs_.erase(entry);
  run->adapters = std::move(adapters);
  const auto screens = screens_ ? screens_() : std::vector<DesktopScreen>{};

  std::vector<std::optional<EdidData>> edids;
  std::vector<EdidIdentity> identities;
  for (const auto& connector : connectors) {
    edids.push_back(connector.edid.size() >= kEdidBlock ? EdidData::parse(connector.edid) : std::nullopt);
    identities.push_back(identityOf(connector.edid, edids.back()));
  }
  const auto shownBy = matchScreens(screens, connectors, identities);
  std::vector<const DesktopScreen*> screenOf(connectors.size(), nullptr);
  for (std::size_t s = 0; s < screens.size(); ++s) {
    if (shownBy[s]) screenOf[*shownBy[s]] = &screens[s];
  }

  std::vector<bool> primary;
  for (std::size_t c = 0; c < connectors.size(); ++c) {
    const auto& connector = connectors[c];
    const auto* screen = screenOf[c];
    // Without an EDID (some adapters and KVMs pass none) the monitor is still there, named
    // after its connector: a generic monitor, adjustable over its bus where sysfs shows one.
    const auto& edid = edids[c];
    const auto edidName = edid ? edid->monitorName() : std::nullopt;
    Monitor monitor;
    monitor.id = connector.sysfsName;
    monitor.name = edidName && !edidName->empty()  ? *edidName
                   : screen && !screen->model.empty() ? screen->model
                                                      : connector.name;
    monitor.manufacturerId = edid ? edid->manufacturerId : "";
    monitor.serialNumber = edid ? edid->serialText() : "";
    monitor.manufacturer = manufacturerNameFromPnpId(monitor.manufacturerId);
    if (screen) place(monitor, *screen);
    primary.push_back(screen && screen->primary);
    run->monitors.push_back(std::move(monitor));
    run->sources.push_back(Enumeration::Source{connector.name, true, isBuiltInPanel(connector.name), connector.edid,
                                               connector.bus, connector.displayDevice, false});
  }
  for (std::size_t s = 0; s < screens.size(); ++s) {
    if (shownBy[s]) continue;
    const auto& screen = screens[s];
    Monitor monitor;
    monitor.id = "screen:" + screen.name;
    monitor.name = screen.model.empty() ? screen.name : screen.model;
    place(monitor, screen);
    primary.push_back(screen.primary);
    run->monitors.push_back(std::move(monitor));
    run->sources.push_back(Enumeration::Source{screen.name, false, false, {}, std::nullopt, {}, false});
  }
  const auto first = std::find(primary.begin(), primary.end(), true);
  if (first != primary.end()) run->monitors[static_cast<std::size_t>(first - primary.begin())].isPrimary = true;
  run->groups = groupDuplicateMonitors(run->monitors);

  scanBuses(run);
}

// Reading a bus's EDID over I2C takes milliseconds, and a bus can hang: the search runs on a
// worker of its own, once per enumeration, only for connectors sysfs gave no bus, and within
// a time limit after which those connectors simply have none.
void LinuxMonitorService::scanBuses(const std::shared_ptr<Enumeration>& run) {
  std::vector<std::size_t> wanted;
  std::vector<DdcBusSearch> searches;
  std::vector<int> known;
  for (std::size_t i = 0; i < run->sources.size(); ++i) {
    const auto& source = run->sources[i];
    if (source.bus) {
      known.push_back(*source.bus);
    } else if (source.connector && !source.builtInPanel && source.edid.size() >= kEdidBlock) {
      wanted.push_back(i);
      searches.push_back(DdcBusSearch{source.edid, source.displayDevice});
    }
  }
  // Without i2c-dev no bus can be opened; the access check says so.
  if (wanted.empty() || !i2cDevAvailable(paths_)) {
    checkAccess(run);
    return;
  }
  auto adapters = run->adapters;
  const auto candidates = static_cast<std::size_t>(
      std::count_if(adapters.begin(), adapters.end(), [](const auto& adapter) { return isDisplayBus(adapter); }));
  const auto id = nextScan_++;
  auto scan = std::make_unique<Scan>();
  scan->run = run;
  scan->monitors = std::move(wanted);
  scan->limit = loop_.startTimer(ddcBusScanTimeLimit(candidates), [this, id] { finishScan(id, {}, std::nullopt); });
  scans_.emplace(id, std::move(scan));
  // The worker gets plain values and the thread-safe opener, and hands back bus numbers.
  startBackgroundThread([opener = opener_, locks = locks_, mailbox = mailbox_, alive = std::weak_ptr<int>(alive_), id,
                         adapters = std::move(adapters), known = std::move(known), searches = std::move(searches),
                         this]() mutable {
    DdcBusFinder finder(std::move(adapters), std::move(opener), std::move(locks));
    for (const int bus : known) finder.exclude(bus);
    auto found = finder.findBuses(searches);
    mailbox->post([this, alive, id, found = std::move(found), denied = finder.deniedBus()] {
      if (!alive.expired()) finishScan(id, found, denied);
    });
  });
}

void LinuxMonitorService::finishScan(std::uint64_t scan, const std::vector<DdcBusMatch>& found,
                                     std::optional<int> deniedBus) {
  const auto entry = scans_.find(scan);
  if (entry == scans_.end()) return;  // the other of result and time limit came first
  const auto done = std::move(entry->second);
  scans_.erase(entry);
  auto& run = *done->run;
  for (std::size_t k = 0; k < done->monitors.size() && k < found.size(); ++k) {
    run.sources[done->monitors[k]].bus = found[k].bus;
    run.sources[done->monitors[k]].ambiguousBus = found[k].ambiguous;
  }
  run.deniedBus = deniedBus;
  checkAccess(done->run);
}

void LinuxMonitorService::checkAccess(const std::shared_ptr<Enumeration>& run) {
  std::map<std::string, DdcBus> busOf;
  for (std::size_t i = 0; i < run->monitors.size(); ++i) {
    auto& monitor = run->monitors[i];
    auto& source = run->sources[i];
    if (!source.connector) {
      monitor.ddcCiProblem = noDdcBusText(source.output);
      continue;
    }
    if (source.builtInPanel) {
      monitor.ddcCiProblem = builtInPanelText(source.output);
      continue;
    }
    // The table keeps which adapter had the number, for the transport to confirm it later; a
    // number sysfs lists no adapter for is no bus.
    if (source.bus) {
      const auto adapter = std::find_if(run->adapters.begin(), run->adapters.end(),
                                        [&](const I2cAdapter& listed) { return listed.bus == *source.bus; });
      if (adapter == run->adapters.end()) {
        source.bus.reset();
      } else {
        busOf.emplace(monitor.id, DdcBus{adapter->bus, adapter->name, adapter->device});
      }
    }
    if (source.ambiguousBus) {
      monitor.ddcCiProblem = ambiguousDdcBusText(source.output);
      continue;
    }
    // When the scan found no bus but could not open one for lack of permission, the monitor
    // may well sit on that one: the permission is what to fix.
    monitor.ddcCiProblem = !source.bus && run->deniedBus ? i2cPermissionText(*run->deniedBus)
                                                         : ddcAccessProblem(paths_, source.output, source.bus);
  }
  buses_->replace(std::move(busOf));
  probeFrom(run, 0);
}

void LinuxMonitorService::probeFrom(const std::shared_ptr<Enumeration>& run, std::size_t group) {
  // Groups where no monitor can be reached need no worker.
  std::vector<std::optional<Monitor>> targets;
  for (; group < run->groups.size(); ++group) {
    targets.clear();
    bool any = false;
    for (const auto index : run->groups[group]) {
      const auto& monitor = run->monitors[index];
      if (monitor.ddcCiProblem.empty()) {
        targets.emplace_back(monitor);
        any = true;
      } else {
        targets.emplace_back(std::nullopt);
      }
    }
    if (any) break;
  }
  if (group == run->groups.size()) {
    run->promise.resolve(std::move(run->monitors));
    return;
  }
  auto probe = [transport = transport_, pacing = pacing_, targets = std::move(targets)] {
    const auto started = pacing.now();
    std::vector<bool> flags(targets.size(), false);
    for (std::size_t i = 0; i < targets.size(); ++i) {
      if (!targets[i]) continue;
      const auto& monitor = *targets[i];
      flags[i] = probeWithRetriesSync([&] { return transport->readVcpSync(monitor, kVcpVersionCode).ok; }, pacing,
                                      ddcCiProbeDeadline(started, i));
    }
    return flags;
  };
  prober_.probeGroup(run->groups[group].size(), std::move(probe))
      .then([this, alive = std::weak_ptr<int>(alive_), run, group](const std::vector<bool>& flags) {
        if (alive.expired()) return;
        const auto& indexes = run->groups[group];
        for (std::size_t i = 0; i < indexes.size() && i < flags.size(); ++i) {
          auto& monitor = run->monitors[indexes[i]];
          monitor.ddcCiSupported = flags[i];
          const auto bus = buses_->busOf(monitor.id);
          if (!flags[i] && monitor.ddcCiProblem.empty() && bus) monitor.ddcCiProblem = noDdcCiAnswerText(*bus);
        }
        probeFrom(run, group + 1);
      });
}

}  // namespace dravolin
