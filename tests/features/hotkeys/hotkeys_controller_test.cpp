/*
 * Drives a HotkeysController from both sides, with the page's calls on one and a fake platform
 * service on the other. A test first calls start(), which saves hotkeys through a real settings
 * repository and builds the controller over it. It then records, clears or presses shortcuts and
 * compares the controller's rows, the combinations handed to the fake, the actions that ran and
 * the settings file. The manual event loop has to be run before the file is read, which
 * storedHotkeys() does itself.
 */
#include "features/hotkeys/hotkeys_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/loop/manual_event_loop.h"
#include "core/settings/atomic_file.h"

namespace dravolin {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Records what is bound; the test answers for the platform and presses keys.
class FakeGlobalShortcuts final : public GlobalShortcutsService {
 public:
  explicit FakeGlobalShortcuts(GlobalShortcutsAvailability availability) : availability_(availability) {}
  [[nodiscard]] GlobalShortcutsAvailability availability() const override { return availability_; }
  void setListener(Listener listener) override { listener_ = std::move(listener); }
  // Replaces the whole list, so an empty `bound` means that nothing is grabbed any more.
  void bind(const std::vector<Shortcut>& shortcuts) override { bound = shortcuts; }

  void answer(const std::map<Shortcut, GrabOutcome>& outcomes) { listener_.outcomes(outcomes); }
  // Delivers the press without looking at `bound`, so a test can also send a combination that is
  // not grabbed. The text must parse, because the result is dereferenced unchecked.
  void press(const char* text) { listener_.pressed(*parseShortcut(text)); }
  // As a service that learns only after asking the desktop.
  void changeAvailability(GlobalShortcutsAvailability availability) {
    // Stored before the listener hears of it: the notification carries no value, so the listener
    // has to ask availability() and must find the new one.
    availability_ = availability;
    listener_.availabilityChanged();
  }

  std::vector<Shortcut> bound;

 private:
  GlobalShortcutsAvailability availability_;
  Listener listener_;
};

class HotkeysControllerTest : public ::testing::Test {
 protected:
  // The directory name gets a random number so that test runs on one machine do not share a
  // settings file.
  void SetUp() override { root = fs::temp_directory_path() / ("dravolin-hotkeys-" + std::to_string(std::random_device{}())); }
  void TearDown() override {
    controller.reset();
    fs::remove_all(root);
  }
  // May be called again within a test. Each call makes a new fake, so a controller from an earlier
  // call, which lives until the new one is assigned, still talks to its own fake and cannot
  // disturb the new `bound`. `ran` is not emptied.
  void start(const Json& hotkeys,
             GlobalShortcutsAvailability availability = GlobalShortcutsAvailability::available,
             HotkeysController::ProfileNames profileNames = {}) {
    AppSettings initial;
    initial.hotkeys = hotkeys;
    (void)repository.save(initial);
    loop.runPending();
    shortcuts = std::make_shared<FakeGlobalShortcuts>(availability);
    controller = std::make_unique<HotkeysController>(repository, shortcuts, std::move(profileNames));
    controller->setRun([this](const HotkeyBinding& binding) { ran.push_back(binding.action.id()); });
  }
  const HotkeyRow& row(const std::string& id) {
    for (const auto& row : controller->state().rows) {
      if (row.binding.action.id() == id) return row;
    }
    // A missing row throws instead of returning a default, which lets a test prove with
    // EXPECT_THROW that a row is gone.
    throw std::out_of_range(id);
  }
  // Reads the file itself, not the controller's state, so a change that was never saved shows up.
  // The ordered JSON type keeps the members in file order, so comparing dump() checks their order
  // too.
  Json storedHotkeys() {
    loop.runPending();
    return Json::parse(readWholeFile(root / "settings.json"))["hotkeys"];
  }

  ManualEventLoop loop;
  fs::path root;
  // Built before SetUp() gives `root` its value. That works because the lambda reads `root` when
  // it is called and does not copy it here.
  SettingsRepository repository{loop, [this] { return root; }};
  std::shared_ptr<FakeGlobalShortcuts> shortcuts;
  std::unique_ptr<HotkeysController> controller;
  std::vector<std::string> ran;
};

// Follows one shortcut through its whole life: recorded, waiting for the platform, active,
// pressed, cleared. The new entry goes behind the unreadable one and gets the defaults, target
// "pointer" and step 5.
TEST_F(HotkeysControllerTest, ARecordedShortcutIsStoredGrabbedAndRuns) {
  start(Json::parse(R"({"launchApp:Notes":{"shortcut":"Ctrl+Alt+G"}})"));
  EXPECT_TRUE(shortcuts->bound.empty()) << "an entry this version cannot read is kept, not grabbed";

  controller->startRecording("brightnessUp");
  EXPECT_EQ(controller->state().recording, "brightnessUp");
  controller->record(*parseShortcut("Ctrl+Alt+Up"));
  EXPECT_EQ(controller->state().recording, std::nullopt);
  EXPECT_EQ(shortcuts->bound, std::vector<Shortcut>{*parseShortcut("Ctrl+Alt+Up")});
  EXPECT_EQ(row("brightnessUp").status, HotkeyStatus::waiting);
  shortcuts->answer({{*parseShortcut("Ctrl+Alt+Up"), GrabOutcome::active}});
  EXPECT_EQ(row("brightnessUp").status, HotkeyStatus::active);
  EXPECT_EQ(storedHotkeys().dump(), R"({"launchApp:Notes":{"shortcut":"Ctrl+Alt+G"},)"
                                    R"("brightnessUp":{"shortcut":"Ctrl+Alt+Up","target":"pointer","step":5}})");

  shortcuts->press("Ctrl+Alt+Up");
  shortcuts->press("Ctrl+Alt+Up");
  // Belongs to no binding, so `ran` has to stay at two entries.
  shortcuts->press("Ctrl+Alt+Down");
  EXPECT_EQ(ran, (std::vector<std::string>{"brightnessUp", "brightnessUp"})) << "every press, a held key's repeats too";

  controller->clear("brightnessUp");
  EXPECT_TRUE(shortcuts->bound.empty());
  EXPECT_EQ(row("brightnessUp").status, HotkeyStatus::unset);
  // Clearing takes out only the shortcut; target and step stay in the entry.
  EXPECT_EQ(storedHotkeys()["brightnessUp"].dump(), R"({"target":"pointer","step":5})");
}

// A refused combination leaves the binding unset and the recording open, so the next attempt needs
// no new startRecording(). The first one, Ctrl+Alt+G, is refused although its entry names an
// action that has no row.
TEST_F(HotkeysControllerTest, ACombinationTakenOrTooPlainIsRefusedAndRecordingGoesOn) {
  start(Json::parse(R"({"launchApp:Notes":{"shortcut":"Ctrl+Alt+G"},"contrastUp":{"shortcut":"Ctrl+Alt+C"}})"));
  controller->startRecording("brightnessDown");
  controller->record(*parseShortcut("Ctrl+Alt+G"));
  ASSERT_TRUE(controller->state().problem);
  EXPECT_EQ(controller->state().problem->kind, HotkeyRecordingProblem::Kind::takenByEntry);
  EXPECT_EQ(controller->state().problem->ownerId, "launchApp:Notes");

  // The application's own grab catches its key before the page: that press is offered for
  // recording and does not run contrast up.
  shortcuts->press("Ctrl+Alt+C");
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(controller->state().problem->ownerId, "contrastUp");

  // Shift alone is not enough for a letter. The new problem replaces the one about contrastUp.
  controller->record(*parseShortcut("Shift+D"));
  EXPECT_EQ(controller->state().problem->kind, HotkeyRecordingProblem::Kind::needsModifier);
  EXPECT_EQ(controller->state().recording, "brightnessDown");
  EXPECT_EQ(row("brightnessDown").binding.shortcut, std::nullopt);

  // An accepted combination also removes the problem left by the attempts before it.
  controller->record(*parseShortcut("Ctrl+Alt+D"));
  EXPECT_EQ(controller->state().problem, std::nullopt);
  EXPECT_EQ(row("brightnessDown").binding.shortcut, parseShortcut("Ctrl+Alt+D"));
}

// Uses three controllers in turn: one whose grabs are answered differently per shortcut, one that
// starts without a service, and one that loses the service after it has started.
TEST_F(HotkeysControllerTest, TheSystemsRefusalAndAMissingServiceAreSaidPerShortcut) {
  start(Json::parse(R"({"brightnessUp":{"shortcut":"Ctrl+Alt+Up"},"brightnessDown":{"shortcut":"Ctrl+Alt+Down"}})"));
  shortcuts->answer({{*parseShortcut("Ctrl+Alt+Up"), GrabOutcome::active},
                     {*parseShortcut("Ctrl+Alt+Down"), GrabOutcome::takenElsewhere}});
  EXPECT_EQ(row("brightnessUp").status, HotkeyStatus::active);
  EXPECT_EQ(row("brightnessDown").status, HotkeyStatus::takenElsewhere);
  controller->setTarget("brightnessDown", HotkeyTarget::allMonitors);
  // A step of 80 ends as kMaximumStep; the call is not ignored.
  controller->setStep("brightnessDown", 80);
  EXPECT_EQ(row("brightnessDown").binding.step, HotkeyBinding::kMaximumStep);
  EXPECT_EQ(row("brightnessDown").status, HotkeyStatus::takenElsewhere) << "a target change keeps the grab";

  controller.reset();
  EXPECT_TRUE(shortcuts->bound.empty()) << "the grabs end with the controller";

  start(Json::parse(R"({"brightnessUp":{"shortcut":"Ctrl+Alt+Up"}})"), GlobalShortcutsAvailability::waylandWithoutPortal);
  EXPECT_EQ(controller->state().availability, GlobalShortcutsAvailability::waylandWithoutPortal);
  EXPECT_EQ(row("brightnessUp").status, HotkeyStatus::unavailable);
  // Without a service only a row that has a shortcut becomes unavailable; one without stays unset.
  EXPECT_EQ(row("contrastUp").status, HotkeyStatus::unset);

  start(Json::parse(R"({"brightnessUp":{"shortcut":"Ctrl+Alt+Up"}})"));
  EXPECT_EQ(row("brightnessUp").status, HotkeyStatus::waiting);
  shortcuts->changeAvailability(GlobalShortcutsAvailability::waylandWithoutPortal);
  EXPECT_EQ(controller->state().availability, GlobalShortcutsAvailability::waylandWithoutPortal);
  EXPECT_EQ(row("brightnessUp").status, HotkeyStatus::unavailable) << "a late answer reaches the page";
}

// Each saved profile is an action; a refresh follows profiles saved and deleted since, and
// only the shortcuts of profiles still there stay grabbed.
TEST_F(HotkeysControllerTest, ProfilesAreActionsThatFollowTheProfilesFile) {
  // The callback given to start() captures this vector by reference, so assigning to it later
  // plays the part of a changed profiles file.
  std::vector<std::string> profiles{"Gaming", "Night"};
  start(Json::parse(R"({"applyProfile:Gaming":{"shortcut":"Ctrl+Alt+G"},"applyProfile:Night":{"shortcut":"Ctrl+Alt+N"}})"),
        GlobalShortcutsAvailability::available, [&] { return profiles; });
  EXPECT_EQ(row("applyProfile:Gaming").binding.shortcut, parseShortcut("Ctrl+Alt+G"));
  EXPECT_EQ(shortcuts->bound, (std::vector<Shortcut>{*parseShortcut("Ctrl+Alt+G"), *parseShortcut("Ctrl+Alt+N")}));
  shortcuts->press("Ctrl+Alt+N");
  EXPECT_EQ(ran, std::vector<std::string>{"applyProfile:Night"});

  profiles = {"Gaming", "Reading"};
  // The controller asks for the names again here. Night loses its row and its grab, Reading gains
  // an unset row, and Gaming keeps its shortcut.
  controller->refreshProfiles();
  EXPECT_THROW(row("applyProfile:Night"), std::out_of_range);
  EXPECT_EQ(row("applyProfile:Reading").status, HotkeyStatus::unset);
  EXPECT_EQ(shortcuts->bound, std::vector<Shortcut>{*parseShortcut("Ctrl+Alt+G")});
  // The fake passes this press on although it is no longer bound, so the unchanged count shows
  // that the controller itself ignores it.
  shortcuts->press("Ctrl+Alt+N");
  EXPECT_EQ(ran.size(), 1U) << "a deleted profile's shortcut does nothing";
  EXPECT_TRUE(storedHotkeys().contains("applyProfile:Night")) << "its entry is kept for a profile of that name";
}

}  // namespace
}  // namespace dravolin
