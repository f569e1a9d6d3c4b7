#include <QWheelEvent>

#include "ui/adapters/home_model.h"
#include "ui/home/quick_settings_model.h"
#include "ui_test_fixture.h"

namespace dravolin {
namespace {

class HomeSceneTest : public UiTest {
 protected:
  // One notch of the wheel turned towards the user over the middle of the scene.
  void wheelDown() {
    auto& view = driver().session().view();
    const QPointF middle(view.width() / 2.0, view.height() / 2.0);
    QWheelEvent event(middle, view.mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &event);
  }

  QString selectedName() { return driver().session().quickSettings().monitorName(); }
};

TEST_F(HomeSceneTest, AWheelFlickStepsOneStackAlongTheRow) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return selectedName() == "KRE27FWM"; }));
  for (int notch = 0; notch < 4; ++notch) wheelDown();  // one flick, well within 180 ms
  EXPECT_TRUE(driver().waitUntil([&] { return selectedName() == "VX34HNT"; }, std::chrono::seconds(2)));
  driver().settle(std::chrono::milliseconds(250));
  EXPECT_EQ(selectedName(), "VX34HNT");
}

TEST_F(HomeSceneTest, AnOpenTabHidesQuickSettingsUntilItCloses) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return !driver().session().home().tabs().isEmpty(); }));
  auto& home = driver().session().home();
  const int firstTab = home.tabs().first().toMap()["tab"].toInt();
  click(QString("tab%1").arg(firstTab));
  EXPECT_FALSE(driver().session().quickSettings().visible());
  EXPECT_FALSE(home.quickSettingsEnabled());
  click(QString("tab%1").arg(firstTab));
  EXPECT_TRUE(driver().session().quickSettings().visible());
  EXPECT_TRUE(home.quickSettingsActive());
}

}  // namespace
}  // namespace dravolin
