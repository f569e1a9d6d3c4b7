#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <memory>

#include "features/shell/breadcrumbs.h"
#include "features/shell/source_route_controller.h"
#include "features/shell/title_bar_controller.h"
#include "ui/adapters/localization_model.h"
#include "ui/adapters/qt_window_manager.h"

namespace dravolin {

// The frame around every page: the router's location, the breadcrumb and the title bar's
// window buttons. Navigation switches pages without transitions.
class ShellModel final : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString location READ location NOTIFY locationChanged)
  Q_PROPERTY(QString pageKey READ pageKey NOTIFY locationChanged)
  Q_PROPERTY(QVariantList crumbs READ crumbs NOTIFY crumbsChanged)
  Q_PROPERTY(bool maximized READ maximized NOTIFY maximizedChanged)

 public:
  ShellModel(SourceRouteController& sourceRoute, LocalizationModel& localization, QtWindowManager& window,
             std::unique_ptr<TitleBarController> titleBar, QObject* parent = nullptr);

  [[nodiscard]] QString location() const;
  [[nodiscard]] QString pageKey() const;
  [[nodiscard]] QVariantList crumbs() const;
  [[nodiscard]] bool maximized() const { return titleBar_->isMaximized(); }

  Q_INVOKABLE void go(const QString& location);
  Q_INVOKABLE void openPreferences();
  Q_INVOKABLE void openHotkeys();
  Q_INVOKABLE void activateCrumb(int index);
  Q_INVOKABLE void minimize() { titleBar_->minimize(); }
  Q_INVOKABLE void toggleMaximize() { titleBar_->toggleMaximize(); }
  Q_INVOKABLE void close() { titleBar_->close(); }
  // Starts moving the window with the pointer; false when the window system cannot, and the
  // drag area has to move the window itself.
  Q_INVOKABLE bool startWindowDrag();

 Q_SIGNALS:
  void locationChanged();
  void crumbsChanged();
  void maximizedChanged();

 private:
  void rebuildCrumbs();
  void updateWindowTitle();

  SourceRouteController& sourceRoute_;
  LocalizationModel& localization_;
  QtWindowManager& window_;
  std::unique_ptr<TitleBarController> titleBar_;
  std::string location_;
  std::vector<Crumb> crumbs_;
  std::string windowTitle_;
  Subscription sourceSubscription_;
  Subscription maximizedSubscription_;
};

}  // namespace dravolin
