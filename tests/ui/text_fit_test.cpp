#include <QQuickItem>

#include "core/locale/supported_locales.h"
#include "features/preferences/locale_controller.h"
#include "ui/adapters/quick_settings_model.h"
#include "ui/adapters/shell_model.h"
#include "ui/adapters/slider_row_model.h"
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
  auto& quick = driver().session().quickSettings();
  ASSERT_TRUE(driver().waitUntil([&] { return quick.bodyKind() == "controls" && quick.brightness()->phase() == "ready"; }));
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

}  // namespace
}  // namespace dravolin
