#include "features/shell/instance_events_service.h"
#include "ui_test_fixture.h"

namespace dravolin {
namespace {

class InstanceEventsTest : public UiTest {};

TEST_F(InstanceEventsTest, ASecondLaunchBringsTheHiddenWindowBack) {
  start();
  driver().session().view().hide();
  InstanceEventsService::instance().deliver("ping");  // a newer runner's request: ignored
  driver().settle(std::chrono::milliseconds(50));
  EXPECT_FALSE(driver().session().view().isVisible());

  InstanceEventsService::instance().deliver("activate");
  EXPECT_TRUE(driver().waitUntil([&] { return driver().session().view().isVisible(); }));
  EXPECT_FALSE(driver().endRequested());
}

TEST_F(InstanceEventsTest, AnUninstallerEndsTheApplication) {
  start();
  InstanceEventsService::instance().deliver("uninstall");
  EXPECT_TRUE(driver().waitUntil([&] { return driver().endRequested(); }));
}

}  // namespace
}  // namespace dravolin
