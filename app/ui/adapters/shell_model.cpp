#include "ui/adapters/shell_model.h"

#include <QVariantMap>

#include "features/shell/app_routes.h"
#include "features/shell/breadcrumbs.h"
#include "ui/adapters/qt_conversions.h"

namespace dravolin {

ShellModel::ShellModel(SourceRouteController& sourceRoute, LocalizationModel& localization, QtWindowManager& window,
                       std::unique_ptr<TitleBarController> titleBar, QObject* parent)
    : QObject(parent),
      sourceRoute_(sourceRoute),
      localization_(localization),
      window_(window),
      titleBar_(std::move(titleBar)),
      location_(kInitialLocation) {
  rebuildCrumbs();
  updateWindowTitle();
  sourceSubscription_ = sourceRoute_.subscribe([this](const std::optional<std::string>&) { rebuildCrumbs(); });
  maximizedSubscription_ = titleBar_->subscribe([this](const bool&) { Q_EMIT maximizedChanged(); });
  connect(&localization_, &LocalizationModel::localeChanged, this, [this] {
    rebuildCrumbs();
    updateWindowTitle();
  });
}

QString ShellModel::location() const { return toQString(location_); }

QString ShellModel::pageKey() const { return toQString(appPageKeyFor(location_).value_or("")); }

QVariantList ShellModel::crumbs() const {
  QVariantList list;
  for (const auto& crumb : crumbs_) {
    list.append(QVariantMap{{"label", toQString(crumb.label)},
                            {"clickable", crumb.action.has_value()},
                            {"isLast", crumb.isLast}});
  }
  return list;
}

void ShellModel::go(const QString& location) {
  auto target = toStdString(location);
  if (auto redirected = appRouteRedirect(target)) target = *redirected;
  if (target == location_) return;
  location_ = std::move(target);
  Q_EMIT locationChanged();
  rebuildCrumbs();
}

void ShellModel::openPreferences() {
  dravolin::openPreferences(location_, sourceRoute_, [this](const std::string& target) { go(toQString(target)); });
}

void ShellModel::openHotkeys() {
  dravolin::openHotkeys(location_, sourceRoute_, [this](const std::string& target) { go(toQString(target)); });
}

void ShellModel::activateCrumb(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= crumbs_.size()) return;
  const auto action = crumbs_[static_cast<std::size_t>(index)].action;
  if (!action) return;
  runCrumbAction(*action, sourceRoute_, [this](const std::string& target) { go(toQString(target)); });
}

bool ShellModel::startWindowDrag() {
  titleBar_->startDragging();
  return window_.systemMoveStarted();
}

void ShellModel::rebuildCrumbs() {
  crumbs_ = breadcrumbsFor(location_, sourceRoute_.state(), localization_.localizations());
  Q_EMIT crumbsChanged();
}

void ShellModel::updateWindowTitle() {
  const auto& title = localization_.localizations().appTitle();
  if (title == windowTitle_) return;
  windowTitle_ = title;
  (void)window_.setTitle(title);
}

}  // namespace dravolin
