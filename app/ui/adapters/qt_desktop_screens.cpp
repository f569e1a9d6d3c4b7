#include "ui/adapters/qt_desktop_screens.h"

#include <QGuiApplication>
#include <cmath>

#include "ui/adapters/qt_conversions.h"

namespace dravolin {

std::vector<DesktopScreen> qtDesktopScreens() {
  std::vector<DesktopScreen> screens;
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect geometry = screen->geometry();
    const double scale = screen->devicePixelRatio();
    screens.push_back(DesktopScreen{
        .name = toStdString(screen->name()),
        .manufacturer = toStdString(screen->manufacturer()),
        .model = toStdString(screen->model()),
        .serialNumber = toStdString(screen->serialNumber()),
        .position = PointF{geometry.x() * scale, geometry.y() * scale},
        .size = SizeF{std::round(geometry.width() * scale), std::round(geometry.height() * scale)},
        .refreshRate = screen->refreshRate(),
        .primary = screen == primary,
    });
  }
  return screens;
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
