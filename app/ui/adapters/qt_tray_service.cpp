#include "ui/adapters/qt_tray_service.h"

#include "ui/adapters/application_icon.h"
#include "ui/adapters/qt_conversions.h"

namespace dravolin {

QtTrayService::QtTrayService(EventLoop& loop) : loop_(loop) {}

QtTrayService::~QtTrayService() { (void)dispose(); }

bool QtTrayService::isAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

Future<void> QtTrayService::showIcon(std::string exitLabel, std::string showLabel, std::string tooltip) {
  if (disposed_) return Future<void>::ready(loop_);
  if (!icon_) {
    menu_ = std::make_unique<QMenu>();
    menu_->addAction(QString(), [this] { events_.emit(TrayEvent::restore); });
    menu_->addAction(QString(), [this] { events_.emit(TrayEvent::exit); });
    icon_ = std::make_unique<QSystemTrayIcon>(applicationIcon());
    icon_->setContextMenu(menu_.get());
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
      if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
        events_.emit(TrayEvent::restore);
      }
    });
  }
  const auto actions = menu_->actions();
  actions[0]->setText(toQString(showLabel));
  actions[1]->setText(toQString(exitLabel));
  icon_->setToolTip(toQString(tooltip));
  icon_->show();
  return Future<void>::ready(loop_);
}

Future<void> QtTrayService::hideIcon() {
  if (icon_) icon_->hide();
  return Future<void>::ready(loop_);
}

Future<void> QtTrayService::dispose() {
  disposed_ = true;
  icon_.reset();
  menu_.reset();
  return Future<void>::ready(loop_);
}

}  // namespace dravolin
