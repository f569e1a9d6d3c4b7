/*
 * Shows a short-lived window on a monitor for each level indication, then fades and destroys it.
 * show() finds or creates the monitor's entry in shown_, places and fills the window, and starts a
 * timer that leads to fade(). fade() puts a second timer in the same slot, whose callback erases
 * the entry and with it the window. An entry therefore holds one timer at a time, for showing or
 * for fading.
 */
#include "ui/hotkeys/qt_level_indicator.h"

#include <QQuickItem>

#include "features/hotkeys/level_indicator_content.h"
#include "ui/adapters/qt_conversions.h"

namespace dravolin {
namespace {

constexpr auto kFadeTime = std::chrono::milliseconds(300);

}  // namespace

QtLevelIndicator::QtLevelIndicator(EventLoop& loop, QQmlEngine& engine, LocalizationModel& localization)
    : loop_(loop), engine_(engine), localization_(localization) {}

QtLevelIndicator::~QtLevelIndicator() = default;

void QtLevelIndicator::show(const std::vector<LevelIndication>& indications) {
  for (const auto& indication : indications) {
    auto& shown = shown_[indication.monitor.id];
    // The lookup above adds an empty entry for an id not in the map, so a null view means the
    // window has yet to be built.
    if (!shown.view) {
      shown.view = std::make_unique<QQuickView>(&engine_, nullptr);
      shown.view->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                           Qt::X11BypassWindowManagerHint);
      shown.view->setColor(Qt::transparent);
      shown.view->setResizeMode(QQuickView::SizeRootObjectToView);
      shown.view->setSource(QUrl("qrc:/qt/qml/Dravolin/qml/hotkeys/LevelIndicator.qml"));
    }
    const auto box = levelIndicatorBox(indication.monitor);
    shown.view->setGeometry(box.x, box.y, LevelIndicatorBox::kWidth, LevelIndicatorBox::kHeight);
    const auto content = levelIndicatorContent(indication, localization_.localizations());
    if (QQuickItem* root = shown.view->rootObject()) {
      root->setProperty("title", toQString(content.title));
      root->setProperty("value", toQString(content.value));
      root->setProperty("fraction", content.fraction.value_or(-1));
      root->setProperty("locked", content.locked);
      // Undoes a fade already under way when a press comes before the entry is erased.
      root->setProperty("fading", false);
    }
    shown.view->show();
    // The callback runs after this call has returned, so it takes its own copy of the id rather
    // than a reference into the caller's list.
    const auto id = indication.monitor.id;
    shown.timer = loop_.startTimer(kLevelIndicatorShowTime, [this, id] { fade(id); });
  }
}

void QtLevelIndicator::fade(const std::string& monitorId) {
  auto& shown = shown_.at(monitorId);
  if (QQuickItem* root = shown.view->rootObject()) root->setProperty("fading", true);
  shown.timer = loop_.startTimer(kFadeTime, [this, monitorId] { shown_.erase(monitorId); });
}

QQuickView* QtLevelIndicator::windowOn(const std::string& monitorId) const {
  const auto found = shown_.find(monitorId);
  return found == shown_.end() ? nullptr : found->second.view.get();
}

}  // namespace dravolin
