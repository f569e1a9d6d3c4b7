#pragma once

#include <QQmlEngine>
#include <QQuickView>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/loop/event_loop.h"
#include "features/hotkeys/level_indication.h"
#include "ui/adapters/localization_model.h"

namespace dravolin {

// The level indicators of hotkey presses: one window per monitor, the identify overlay's
// kind (frameless, transparent, above everything, never focused, never in the taskbar, not
// catching clicks), drawn by the application's QML engine so it follows the theme. A new
// press on a monitor updates its indicator and starts its time again.
class QtLevelIndicator {
 public:
  QtLevelIndicator(EventLoop& loop, QQmlEngine& engine, LocalizationModel& localization);
  ~QtLevelIndicator();
  QtLevelIndicator(const QtLevelIndicator&) = delete;
  QtLevelIndicator& operator=(const QtLevelIndicator&) = delete;

  void show(const std::vector<LevelIndication>& indications);
  // The window showing on `monitorId`, if any (for tests and screenshots).
  [[nodiscard]] QQuickView* windowOn(const std::string& monitorId) const;

 private:
  struct Shown {
    std::unique_ptr<QQuickView> view;
    Timer timer;
  };

  void fade(const std::string& monitorId);

  EventLoop& loop_;
  QQmlEngine& engine_;
  LocalizationModel& localization_;
  std::map<std::string, Shown> shown_;
};

}  // namespace dravolin
