#include <QQuickItem>

#include "core/locale/supported_locales.h"
#include "features/preferences/locale_controller.h"
#include "ui/home/quick_settings_model.h"
#include "ui/adapters/shell_model.h"
#include "ui/adapters/home_model.h"
#include "ui/osd/osd_cards_model.h"
#include "ui_test_fixture.h"

namespace dravolin {
namespace {

// Every visible text that had to be cut short to fit its place.
void collectTruncated(QQuickItem* item, QStringList& truncated) {
  if (!item->isVisible() || item->opacity() == 0) return;
  if (item->property("truncated").toBool()) truncated << item->property("text").toString();
  for (QQuickItem* child : item->childItems()) collectTruncated(child, truncated);
}

class TextFitTest : public UiTest {
 protected:
  QStringList truncatedTexts() {
    QStringList truncated;
    collectTruncated(driver().session().view().contentItem(), truncated);
    return truncated;
  }
};

// Tab labels, the quick settings card and the preferences page in the real layout: no label
// of any language is elided.
TEST_F(TextFitTest, EveryLanguageFitsTheHomeAndPreferencesLayouts) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return driver().quickSlidersReady(); }));
  auto& locale = driver().session().container().read(localeProvider);
  auto& shell = driver().session().shell();
  for (const auto& supported : appSupportedLocales()) {
    locale.set(supported);
    for (const char* page : {"/", "/preferences"}) {
      shell.go(page);
      driver().settle(std::chrono::milliseconds(30));
      EXPECT_EQ(truncatedTexts(), QStringList{}) << supported.tag() << " " << page;
    }
  }
}

// Every tab's card of the richest model, top and bottom of its list: no caption, title or
// option label of any language is elided.
TEST_F(TextFitTest, EveryLanguageFitsTheCategoryCards) {
  start();
  auto& home = driver().session().home();
  auto& cards = driver().session().osdCards();
  auto& locale = driver().session().container().read(localeProvider);
  ASSERT_TRUE(driver().waitUntil([&] { return !home.tabs().isEmpty(); }));
  for (const auto& entry : home.tabs()) {
    const int tab = entry.toMap()["tab"].toInt();
    home.toggleTab(tab);
    ASSERT_TRUE(driver().waitUntil([&] { return cards.body(tab) != nullptr && cards.openTab() == tab; }));
    driver().settle(std::chrono::milliseconds(1500));  // values read, the card grown
    QQuickItem* card = find(QString("osdCard-%1").arg(tab));
    QQuickItem* list = SessionDriver::itemIn(card, "categoryBody");
    ASSERT_NE(list, nullptr);
    for (const auto& supported : appSupportedLocales()) {
      locale.set(supported);
      for (const char* end : {"positionViewAtBeginning", "positionViewAtEnd"}) {
        QMetaObject::invokeMethod(list, end);
        driver().settle(std::chrono::milliseconds(30));
        QStringList truncated;
        collectTruncated(card, truncated);
        EXPECT_EQ(truncated, QStringList{}) << supported.tag() << " tab " << tab;
      }
    }
    home.toggleTab(tab);
  }
}

}  // namespace
}  // namespace dravolin
