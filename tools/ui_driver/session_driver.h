#pragma once

#include <QImage>
#include <QQuickItem>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "ui/app_session.h"

namespace dravolin {

// Runs the real interface in this process for tests and tools: a session over a simulated
// fleet (or this system's monitors) with its settings in a folder of the caller's, shown at once (no reveal delay), and
// the means to wait for a state, find a view by its object name and grab the window.
class SessionDriver {
 public:
  // Needs the GuiApplication. Settings are read from and written to `settingsFolder`. Without a
  // fleet the session talks to this system's monitors.
  SessionDriver(std::filesystem::path settingsFolder, std::shared_ptr<SimulatedFleet> fleet);
  ~SessionDriver();

  [[nodiscard]] AppSession& session() { return *session_; }
  [[nodiscard]] SimulatedFleet& fleet() { return *fleet_; }
  // Whether the application has asked to end (the window destroyed).
  [[nodiscard]] bool endRequested() const { return endRequested_; }

  // Runs the event loop until `condition` holds; false when `timeout` passed first.
  bool waitUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Runs the event loop for `duration`.
  void settle(std::chrono::milliseconds duration);

  // The view with that object name, or null.
  [[nodiscard]] QQuickItem* item(const QString& objectName);
  // The same inside `root` (the visual tree: views made by lists and repeaters included), and
  // every such view there.
  [[nodiscard]] static QQuickItem* itemIn(QQuickItem* root, const QString& objectName);
  [[nodiscard]] static QList<QQuickItem*> itemsIn(QQuickItem* root, const QString& objectName);
  // `role` ("value", "control", "enabled", ...) of the quick settings card's row of `code`;
  // invalid when the card shows no such row.
  [[nodiscard]] QVariant quickRowRole(int code, const char* role);
  // Whether the card shows the brightness and contrast of a monitor, both read.
  [[nodiscard]] bool quickSlidersReady();
  // Id of the card showing the monitor named `name`; empty when there is none.
  [[nodiscard]] QString monitorIdNamed(const QString& name);
  [[nodiscard]] QImage grab();

 private:
  QtEventLoop loop_;
  std::shared_ptr<SimulatedFleet> fleet_;
  std::unique_ptr<AppSession> session_;
  bool endRequested_ = false;
};

}  // namespace dravolin
