/*
 * Hosts an application session inside the calling process and lets a caller wait on it, look
 * things up in it and capture its window. Construction loads the settings, builds the session from
 * them and shows the window, so the lookups have a session to work on as soon as it returns.
 * Lookups read the current state once and do not wait; callers put them inside a waitUntil
 * condition, whose nested event loop lets the session's work advance between checks.
 */
#include "ui_driver/session_driver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <stdexcept>

#include "ui/adapters/card_list_model.h"
#include "ui/adapters/home_model.h"
#include "ui/home/quick_settings_model.h"
#include "features/monitors/specs/vcp_codes.h"

namespace dravolin {

SessionDriver::SessionDriver(std::filesystem::path settingsFolder, std::shared_ptr<SimulatedFleet> fleet)
    : fleet_(std::move(fleet)) {
  auto repository = std::make_shared<SettingsRepository>(loop_, [settingsFolder] { return settingsFolder; });
  // Filled by the load callback; the wait below runs the event loop until that has happened, since
  // the session needs the settings at construction.
  std::optional<AppSettings> loaded;
  (void)repository->load().then([&](const AppSettings& settings) { loaded = settings; });
  if (!waitUntil([&] { return loaded.has_value(); })) throw std::runtime_error("settings did not load");
  // The end callback only sets a flag, so the driver and its session live on until the caller
  // destroys them.
  session_ = std::make_unique<AppSession>(loop_, repository, *loaded, MonitorSource{fleet_}, AppSession::Reveal::byCaller,
                                          [this] { endRequested_ = true; });
  session_->view().setPosition(0, 0);
  session_->view().show();
}

SessionDriver::~SessionDriver() {
  // The session goes first, so that the events its destruction posts are handled below. Deferred
  // deletes need their own call because processEvents() does not dispatch them.
  session_.reset();
  // Lets posted clean-up (deferred deletes, loop tasks) run while the loop still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The condition is tested before the clock, so one that already holds succeeds without running the
// loop, and one that came true during the last 5 ms pause succeeds even if the timeout has passed.
bool SessionDriver::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeout.count()) return false;
    QEventLoop wait;
    QTimer::singleShot(5, &wait, &QEventLoop::quit);
    wait.exec();
  }
  return true;
}

void SessionDriver::settle(std::chrono::milliseconds duration) {
  QEventLoop wait;
  QTimer::singleShot(static_cast<int>(duration.count()), &wait, &QEventLoop::quit);
  wait.exec();
}

namespace {

// Searches the visual tree: views made by repeaters and popups are not QObject children of
// the page that shows them.
void collectItems(QQuickItem* item, const QString& objectName, QList<QQuickItem*>& found, bool first) {
  // Depth first, parent before children, and the root itself can match. Without `first`, the
  // search goes on below a match too, so nested matches are all collected.
  if (item->objectName() == objectName) {
    found.append(item);
    if (first) return;
  }
  for (QQuickItem* child : item->childItems()) {
    collectItems(child, objectName, found, first);
    // Ends the search at each level on the way back up, leaving later siblings unvisited.
    if (first && !found.isEmpty()) return;
  }
}

}  // namespace

QQuickItem* SessionDriver::itemIn(QQuickItem* root, const QString& objectName) {
  QList<QQuickItem*> found;
  if (root != nullptr) collectItems(root, objectName, found, /*first=*/true);
  return found.isEmpty() ? nullptr : found.first();
}

QList<QQuickItem*> SessionDriver::itemsIn(QQuickItem* root, const QString& objectName) {
  QList<QQuickItem*> found;
  if (root != nullptr) collectItems(root, objectName, found, /*first=*/false);
  return found;
}

QQuickItem* SessionDriver::item(const QString& objectName) { return itemIn(session_->view().contentItem(), objectName); }

QVariant SessionDriver::quickRowRole(int code, const char* role) {
  SettingRowsModel* rows = session_->quickSettings().rows();
  if (rows == nullptr) return {};
  // roleNames() maps number to name, so key() searches it backwards.
  const int codeRole = rows->roleNames().key("code");
  for (int item = 0; item < rows->rowCount(); ++item) {
    if (rows->data(rows->index(item), codeRole).toInt() == code) {
      return rows->data(rows->index(item), rows->roleNames().key(role));
    }
  }
  return {};
}

bool SessionDriver::quickSlidersReady() {
  const auto ready = [this](int code) {
    return quickRowRole(code, "control").value<SettingRowsModel::Control>() == SettingRowsModel::Control::Continuous;
  };
  // The body kind is tested first, so rows are read only while the card shows controls.
  return session_->quickSettings().bodyKind() == QuickSettingsModel::BodyKind::Controls && ready(kBrightnessCode) &&
         ready(kContrastCode);
}

// When several cards share the name, the first row wins.
QString SessionDriver::monitorIdNamed(const QString& name) {
  CardListModel* cards = session_->home().cards();
  for (int row = 0; row < cards->rowCount(); ++row) {
    const auto at = cards->index(row);
    if (cards->data(at, CardListModel::NameRole).toString() == name) {
      return cards->data(at, CardListModel::MonitorIdRole).toString();
    }
  }
  return {};
}

QImage SessionDriver::grab() { return session_->view().grabWindow(); }

}  // namespace dravolin
