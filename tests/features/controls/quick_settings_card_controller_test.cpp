/*
 * Drives the card's controller with monitor lists that the test delivers by hand, and checks which
 * body it shows, whether controls exist and what reaches the fake VCP service. A list given to
 * `enumerate` passes through the monitors controller and the selection to the card, which builds,
 * replaces or drops its controls. The loop, cache, service and visibility flag come from the
 * shared stack, and time is virtual, so deferred work runs only when a test moves the loop on.
 */
#include "features/controls/quick_settings_card_controller.h"

#include <gtest/gtest.h>

#include "features/monitors/providers/monitors_controller.h"
#include "features/monitors/providers/selected_monitor.h"
#include "quick_controls_fixture.h"
#include "support/fake_monitor_service.h"

namespace dravolin {
namespace {

using testing::monitorOf;

class QuickSettingsCardControllerTest : public ::testing::Test, protected testing::VcpStack {
 protected:
  void SetUp() override {
    monitors = MonitorsController::create(loop, monitorService, displayEvents);
    selected = std::make_unique<SelectedMonitor>(*monitors, selectedId);
    // The callback reads the flag at each call, so a test can hide the card after it was built and
    // see the priority change from high to low on the same object.
    card = std::make_unique<QuickSettingsCardController>(loop, *selected, specs, cache, service,
                                                         [this] { return cardVisible; });
  }
  void TearDown() override {
    // The card goes first, so that work its disposal leaves on the loop still runs while the fakes
    // exist.
    card.reset();
    loop.runPending();
  }
  void enumerate(std::vector<Monitor> list) {
    // Answers the newest request: index 0 after setup, index 1 after one refresh. A request must
    // have been made before, or the index would fall below zero.
    monitorService.succeed(monitorService.callCount() - 1, std::move(list));
    loop.runPending();
  }
  Future<void> refresh() { return monitors->refresh(); }

  // Declaration order matters: the loop lives in a base class and so exists before this member
  // takes it, and the members below are built from those above.
  fakes::FakeMonitorService monitorService{loop};
  DisplayEventsService displayEvents;
  std::shared_ptr<MonitorsController> monitors;
  SelectedMonitorIdController selectedId;
  std::unique_ptr<SelectedMonitor> selected;
  EffectiveVcpSpecFamily specs;
  std::unique_ptr<QuickSettingsCardController> card;
};

TEST_F(QuickSettingsCardControllerTest, NoMonitorAndNoDdcCiShowTheirNoticesWithoutAnyTraffic) {
  EXPECT_EQ(card->body().kind, QuickSettingsBodyKind::noMonitor) << "while the list loads";
  auto samsung = monitorOf("mon-sam", "C24F390");
  samsung.ddcCiSupported = false;
  enumerate({samsung});
  EXPECT_EQ(card->body().kind, QuickSettingsBodyKind::ddcCiUnavailable);
  EXPECT_EQ(card->body().monitor->id, "mon-sam");
  EXPECT_EQ(card->controls(), nullptr);
  // A frame and a second of virtual time give deferred or delayed reads their chance to start;
  // without them the empty lists below would prove nothing.
  loop.renderFrame();
  loop.advance(std::chrono::seconds(1));
  EXPECT_TRUE(service->reads.empty());
  EXPECT_TRUE(service->cancelledTags.empty());
}

TEST_F(QuickSettingsCardControllerTest, EachMonitorGetsItsOwnControls) {
  enumerate({monitorOf("mon-a", "KRE27FWM"), monitorOf("mon-b", "DELL U2720Q")});
  ASSERT_EQ(card->body().kind, QuickSettingsBodyKind::controls);
  ASSERT_NE(card->controls(), nullptr);
  EXPECT_EQ(card->controls()->monitor().id, "mon-a");
  ASSERT_NE(card->controls()->row(0x60), nullptr) << "the maker's models offer the input source";
  loop.renderFrame();

  // The loop is not run before the checks, so the new controls must be in place when `set`
  // returns.
  selectedId.set("mon-b");
  ASSERT_NE(card->controls(), nullptr);
  EXPECT_EQ(card->controls()->monitor().id, "mon-b");
  EXPECT_EQ(card->controls()->row(0x60), nullptr) << "a monitor with the default settings table gets no input row";
  // The tag joins the monitor id and the code in decimal: 16 is 0x10.
  EXPECT_NE(std::find(service->cancelledTags.begin(), service->cancelledTags.end(), "mon-a|16"),
            service->cancelledTags.end())
      << "the previous monitor's controls were disposed";
}

TEST_F(QuickSettingsCardControllerTest, ARefreshStartsTheControlsOverWithTheNewRecord) {
  enumerate({monitorOf("mon-a", "KRE27FWM")});
  loop.renderFrame();
  (void)refresh();
  EXPECT_EQ(card->body().kind, QuickSettingsBodyKind::noMonitor) << "no monitor while the list reloads";
  EXPECT_EQ(card->controls(), nullptr);
  // The id stays the same and only the HDR flag differs, so controls kept because the id matches
  // would fail. No read has been answered, and an unread gate counts as active, so the lock shows
  // at once.
  enumerate({monitorOf("mon-a", "KRE27FWM", true)});
  ASSERT_NE(card->controls(), nullptr);
  EXPECT_EQ(card->controls()->row(0x10)->enable.reason, "vcpReasonHdrActive") << "the new record's HDR state";
}

TEST_F(QuickSettingsCardControllerTest, LosingDdcCiEndsTheControls) {
  enumerate({monitorOf("mon-a", "VX27HN")});
  ASSERT_NE(card->controls(), nullptr);
  loop.renderFrame();
  (void)refresh();
  auto silent = monitorOf("mon-a", "VX27HN");
  silent.ddcCiSupported = false;
  enumerate({silent});
  EXPECT_EQ(card->body().kind, QuickSettingsBodyKind::ddcCiUnavailable);
  EXPECT_EQ(card->controls(), nullptr);
  // A cancelled tag shows that the old controls were disposed and not merely hidden behind the
  // notice.
  EXPECT_FALSE(service->cancelledTags.empty());
}

TEST_F(QuickSettingsCardControllerTest, PriorityFollowsTheCardsVisibility) {
  EXPECT_EQ(card->priority(), VcpPriority::high);
  cardVisible = false;
  EXPECT_EQ(card->priority(), VcpPriority::low);
}

}  // namespace
}  // namespace dravolin
