#pragma once

#include <QObject>
#include <QQuickWindow>

namespace dravolin {

// A press anywhere outside the text field that has the keyboard focus takes the focus away
// from it, as on the desktop, so what was typed there is committed before the press does
// anything else (a number typed and left is written, not lost when its card closes). Qt Quick
// by itself moves the focus only to items that take it. Lives as a child of the window.
class OutsidePressFocus final : public QObject {
 public:
  explicit OutsidePressFocus(QQuickWindow& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QQuickWindow& window_;
};

}  // namespace dravolin
