#include <QGuiApplication>
#include <QWindow>

#include "ui/adapters/card_list_model.h"
#include "ui/adapters/home_model.h"
#include "ui_test_fixture.h"

namespace dravolin {
namespace {

class IdentifyTest : public UiTest {
 protected:
  bool identifying(const QString& monitorId) {
    CardListModel* cards = driver().session().home().cards();
    for (int row = 0; row < cards->rowCount(); ++row) {
      const auto at = cards->index(row);
      if (cards->data(at, CardListModel::MonitorIdRole).toString() == monitorId) {
        return cards->data(at, CardListModel::IdentifyingRole).toBool();
      }
    }
    return false;
  }

  // Overlays: click-through windows that take no focus, on the monitor's rectangle.
  int overlaysAt(const QRect& rect) {
    int count = 0;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
      count += window->isVisible() && window->geometry() == rect &&
               window->flags().testFlag(Qt::WindowTransparentForInput) &&
               window->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
    }
    return count;
  }
};

TEST_F(IdentifyTest, TheFrameShowsOnTheMonitorForASecondAndAHalf) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return driver().session().home().pageKind() == "scene"; }));
  // The monitor left of the primary, at negative desktop coordinates.
  const QString id = driver().monitorIdNamed("C24F390");
  ASSERT_FALSE(id.isEmpty());
  const QRect monitorRect(-1920, 360, 1920, 1080);

  driver().session().home().identify(id);
  EXPECT_TRUE(identifying(id));
  EXPECT_EQ(overlaysAt(monitorRect), 1);
  driver().session().home().identify(id);  // ignored while the frame shows
  EXPECT_EQ(overlaysAt(monitorRect), 1);

  driver().settle(std::chrono::milliseconds(1200));
  EXPECT_TRUE(identifying(id));
  ASSERT_TRUE(driver().waitUntil([&] { return !identifying(id); }, std::chrono::seconds(2)));
  EXPECT_EQ(overlaysAt(monitorRect), 0);
}

// The overlay belongs to its session: ending the session closes the frame at once, and its
// timer never calls into the ended session's loop (the sanitizer build watches).
TEST_F(IdentifyTest, EndingTheSessionClosesItsFrame) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return driver().session().home().pageKind() == "scene"; }));
  const QRect monitorRect(-1920, 360, 1920, 1080);
  driver().session().home().identify(driver().monitorIdNamed("C24F390"));
  ASSERT_EQ(overlaysAt(monitorRect), 1);

  start();
  EXPECT_EQ(overlaysAt(monitorRect), 0);
  driver().settle(std::chrono::milliseconds(2000));
  EXPECT_EQ(overlaysAt(monitorRect), 0);
}

}  // namespace
}  // namespace dravolin
