#pragma once

#include <QQuickView>
#include <memory>
#include <optional>

#include "core/providers/provider_container.h"
#include "core/settings/app_settings.h"
#include "core/settings/settings_repository.h"
#include "platform/sim/simulated_fleet.h"
#include "ui/adapters/qt_event_loop.h"

namespace dravolin {

class HomeModel;
class LocalizationModel;
class OsdCardsModel;
class PreferencesModel;
class QtScreenEvents;
class QtWindowManager;
class QuickSettingsModel;
class LinkedBrightnessModel;
class HotkeysModel;
class HotkeyRunner;
class QtLevelIndicator;
class ProfilesModel;
class ShellModel;
class ThemeModel;

// Where the monitors come from: a simulated fleet, or (null) this system's monitors.
struct MonitorSource {
  std::shared_ptr<SimulatedFleet> simulatedFleet;
};

// One run of the interface: the provider graph with the start-up overrides, the view models
// and the window showing them. The window starts hidden.
class AppSession {
 public:
  // How the window first appears.
  enum class Reveal {
    // Hidden, 300 ms, centred on the screen under the pointer, shown and focused. The wait
    // starts before the interface is built, so building it takes none of the user's time
    // unless it takes longer than the wait.
    afterStartDelay,
    // Left to the caller (tests, tools, probes).
    byCaller,
  };

  // `endApplication` runs when the application ends itself (exit from the tray, the close
  // button, an uninstaller): it quits the event loop, after which the runner exits.
  AppSession(QtEventLoop& loop, std::shared_ptr<SettingsRepository> repository, AppSettings initial,
             const MonitorSource& monitors, Reveal reveal, std::function<void()> endApplication);
  ~AppSession();
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  [[nodiscard]] QQuickView& view() { return *view_; }
  [[nodiscard]] ProviderContainer& container() { return container_; }
  [[nodiscard]] ShellModel& shell() { return *shell_; }
  [[nodiscard]] HomeModel& home() { return *home_; }
  [[nodiscard]] QuickSettingsModel& quickSettings() { return *quickSettings_; }
  [[nodiscard]] LinkedBrightnessModel& linkedBrightness() { return *linkedBrightness_; }
  [[nodiscard]] HotkeysModel& hotkeys() { return *hotkeys_; }
  [[nodiscard]] HotkeyRunner& hotkeyRunner() { return *hotkeyRunner_; }
  [[nodiscard]] QtLevelIndicator& levelIndicator() { return *levelIndicator_; }
  [[nodiscard]] ProfilesModel& profiles() { return *profiles_; }
  [[nodiscard]] OsdCardsModel& osdCards() { return *osdCards_; }
  [[nodiscard]] PreferencesModel& preferences() { return *preferences_; }

 private:
  void startReveal();

  QtEventLoop& loop_;
  ProviderContainer container_;
  std::unique_ptr<QQuickView> view_;
  std::shared_ptr<QtWindowManager> windowManager_;
  std::unique_ptr<ThemeModel> theme_;
  std::unique_ptr<LocalizationModel> localization_;
  std::unique_ptr<ShellModel> shell_;
  std::unique_ptr<HomeModel> home_;
  std::unique_ptr<QuickSettingsModel> quickSettings_;
  std::unique_ptr<LinkedBrightnessModel> linkedBrightness_;
  std::unique_ptr<HotkeysModel> hotkeys_;
  std::unique_ptr<QtLevelIndicator> levelIndicator_;
  std::unique_ptr<HotkeyRunner> hotkeyRunner_;
  std::unique_ptr<OsdCardsModel> osdCards_;
  std::unique_ptr<ProfilesModel> profiles_;
  std::unique_ptr<PreferencesModel> preferences_;
  std::unique_ptr<QtScreenEvents> screenEvents_;
  Timer revealTimer_;
};

}  // namespace dravolin
