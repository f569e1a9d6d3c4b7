#include "ui/adapters/qt_screen_monitor_service.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <fstream>
#include <iterator>

#include "features/monitors/edid/edid_data.h"
#include "features/monitors/model/manufacturer_table.h"
#include "ui/adapters/qt_conversions.h"

namespace dravolin {
namespace {

// Every connected connector's EDID the kernel lets us read.
std::vector<EdidData> connectedEdids(const std::filesystem::path& drmFolder) {
  std::vector<EdidData> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(drmFolder, error)) {
    std::ifstream status(entry.path() / "status");
    std::string state;
    if (!(status >> state) || state != "connected") continue;
    std::ifstream file(entry.path() / "edid", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (auto edid = EdidData::parse(bytes)) found.push_back(std::move(*edid));
  }
  return found;
}

}  // namespace

Future<std::vector<Monitor>> QtScreenMonitorService::enumerateMonitors() {
  const auto edids = connectedEdids(drmFolder_);
  std::vector<Monitor> monitors;
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (const QScreen* screen : QGuiApplication::screens()) {
    Monitor monitor;
    monitor.id = "screen:" + toStdString(screen->name());
    monitor.name = toStdString(screen->model().isEmpty() ? screen->name() : screen->model());
    // The screen's model is the EDID's name when the window system read one.
    for (const auto& edid : edids) {
      if (edid.monitorName() != monitor.name) continue;
      monitor.manufacturerId = edid.manufacturerId;
      monitor.manufacturer = manufacturerNameFromPnpId(edid.manufacturerId);
    }
    const QRect geometry = screen->geometry();
    const double scale = screen->devicePixelRatio();
    monitor.position = PointF{geometry.x() * scale, geometry.y() * scale};
    monitor.size = SizeF{std::round(geometry.width() * scale), std::round(geometry.height() * scale)};
    monitor.refreshRate = screen->refreshRate();
    monitor.isPrimary = screen == primary;
    monitors.push_back(std::move(monitor));
  }
  return Future<std::vector<Monitor>>::ready(loop_, std::move(monitors));
}

namespace {
constexpr const char* kDdcCiUnavailable = "DDC/CI is not available on this system";
}  // namespace

VcpReadResult UnavailableVcpTransport::readVcpSync(MonitorCoord, std::uint8_t) {
  return VcpReadResult{0, 0, false, kDdcCiUnavailable};
}

VcpWriteResult UnavailableVcpTransport::writeVcpSync(MonitorCoord, std::uint8_t, std::uint32_t) {
  return VcpWriteResult{false, kDdcCiUnavailable};
}

QtScreenEvents::QtScreenEvents(DisplayEventsService& events, QObject* parent) : QObject(parent), events_(events) {
  const auto report = [this] { events_.deliver("display"); };
  connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, report](QScreen* screen) {
    watch(screen);
    report();
  });
  connect(qGuiApp, &QGuiApplication::screenRemoved, this, report);
  connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, report);
  for (QScreen* screen : QGuiApplication::screens()) watch(screen);
}

void QtScreenEvents::watch(QScreen* screen) {
  connect(screen, &QScreen::geometryChanged, this, [this] { events_.deliver("display"); });
}

}  // namespace dravolin
