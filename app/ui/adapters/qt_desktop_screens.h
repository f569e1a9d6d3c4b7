#pragma once

#include <QObject>
#include <QScreen>
#include <vector>

#include "features/monitors/services/desktop_screens.h"
#include "features/monitors/services/display_events_service.h"

namespace dravolin {

// The desktop's screens as Qt reports them, in device pixels: output name, the maker, model
// and serial the window system read from the EDID, geometry, refresh rate and the primary flag.
std::vector<DesktopScreen> qtDesktopScreens();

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
