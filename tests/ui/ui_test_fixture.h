#pragma once

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "core/settings/app_settings.h"
#include "platform/sim/default_simulated_fleet.h"
#include "ui_driver/session_driver.h"

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace dravolin {

// The middle of `item` in its scene once the layouts above it have placed it: a layout places
// its children when it is polished, before the next frame, which a slow renderer (software
// under wine) may not have drawn yet when a click follows a change.
inline QPoint sceneCentreOf(QQuickItem* item) {
  std::vector<QQuickItem*> chain;
  for (QQuickItem* above = item; above != nullptr; above = above->parentItem()) chain.push_back(above);
  for (auto outer = chain.rbegin(); outer != chain.rend(); ++outer) (*outer)->ensurePolished();
  return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

}  // namespace dravolin

namespace dravolin {

// The real interface over the default simulated fleet, with its settings in a fresh folder.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("dravolin-ui-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }

  void TearDown() override {
    driver_.reset();
    std::filesystem::remove_all(folder_);
  }

  SessionDriver& start(const std::optional<AppSettings>& settings = std::nullopt,
                       SimulatedFleetConfig fleet = defaultSimulatedFleetConfig()) {
    driver_.reset();
    if (settings) std::ofstream(folder_ / "settings.json") << settings->toJson().dump();
    driver_ = std::make_unique<SessionDriver>(folder_, std::make_shared<SimulatedFleet>(std::move(fleet)));
    return *driver_;
  }

  SessionDriver& driver() { return *driver_; }

  QQuickItem* find(const QString& objectName) {
    QQuickItem* found = nullptr;
    driver_->waitUntil([&] { return (found = driver_->item(objectName)) != nullptr && found->isVisible(); },
                       std::chrono::seconds(5));
    return found;
  }

  // A click in the middle of the visible view named `objectName`.
  void click(const QString& objectName) {
    QQuickItem* target = find(objectName);
    ASSERT_NE(target, nullptr) << objectName.toStdString();
    QTest::mouseClick(&driver_->session().view(), Qt::LeftButton, {}, sceneCentreOf(target));
    driver_->settle(std::chrono::milliseconds(30));
  }

  std::string settingsText() {
    std::ifstream file(folder_ / "settings.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::filesystem::path folder_;
  std::unique_ptr<SessionDriver> driver_;
};

}  // namespace dravolin
