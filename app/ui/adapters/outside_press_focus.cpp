#include "ui/adapters/outside_press_focus.h"

#include <QPointerEvent>
#include <QQuickItem>

namespace dravolin {

OutsidePressFocus::OutsidePressFocus(QQuickWindow& window) : QObject(&window), window_(window) {
  window_.installEventFilter(this);
}

bool OutsidePressFocus::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_ || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::TouchBegin)) {
    return false;
  }
  QQuickItem* focused = window_.activeFocusItem();
  if (focused == nullptr || !focused->inherits("QQuickTextInput")) return false;
  const auto& points = static_cast<QPointerEvent*>(event)->points();
  if (points.isEmpty() || focused->contains(focused->mapFromScene(points.first().scenePosition()))) return false;
  focused->setFocus(false);
  return false;  // the press goes on to whatever it landed on
}

}  // namespace dravolin
