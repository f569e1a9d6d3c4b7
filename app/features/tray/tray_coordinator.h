#pragma once

#include <memory>
#include <optional>

#include "core/async/future.h"
#include "core/loop/event_loop.h"
#include "core/loop/event_loop_provider.h"
#include "core/providers/provider_container.h"
#include "core/state/observable.h"
#include "features/preferences/locale_controller.h"
#include "features/preferences/minimize_to_tray_controller.h"
#include "features/preferences/system_locale.h"
#include "features/tray/tray_service.h"
#include "features/tray/window_manager.h"

namespace dravolin {

// Ties the tray icon to the main window. Minimizing with the preference on hides the window
// and shows the icon; the icon's "restore" brings the window back, "exit" ends the
// application. Without a notification area the window simply stays minimized on the taskbar:
// a window hidden into a tray that is not there could never be brought back by the user.
class TrayCoordinator : public std::enable_shared_from_this<TrayCoordinator> {
  struct Passkey {};

 public:
  // The window and the tray are shared so that a sequence under way (an exit, above all)
  // still completes if the coordinator goes first.
  static std::shared_ptr<TrayCoordinator> create(EventLoop& loop, std::shared_ptr<WindowManager> window,
                                                 std::shared_ptr<TrayService> tray,
                                                 MinimizeToTrayController& minimizeToTray, LocaleController& locale,
                                                 SystemLocale& systemLocale);
  TrayCoordinator(Passkey, EventLoop& loop, std::shared_ptr<WindowManager> window, std::shared_ptr<TrayService> tray,
                  MinimizeToTrayController& minimizeToTray, LocaleController& locale, SystemLocale& systemLocale);
  ~TrayCoordinator();
  TrayCoordinator(const TrayCoordinator&) = delete;
  TrayCoordinator& operator=(const TrayCoordinator&) = delete;

  // Starts listening to the window and the tray icon.
  void init();
  void onWindowMinimize();
  // Removes the icon and brings the window back to the taskbar and the screen, focused.
  Future<void> restoreWindow();
  // Removes the icon, then destroys the window, which ends the application. Asked again while
  // that runs, it returns the same future.
  Future<void> exitApp();
  // Stops listening; runs on destruction too.
  Future<void> dispose();

  [[nodiscard]] bool isInTray() const { return inTray_; }

 private:
  Future<void> moveToTray();

  EventLoop& loop_;
  std::shared_ptr<WindowManager> window_;
  std::shared_ptr<TrayService> tray_;
  MinimizeToTrayController& minimizeToTray_;
  LocaleController& locale_;
  SystemLocale& systemLocale_;
  Subscription windowEvents_;
  Subscription trayEvents_;
  std::optional<Future<void>> exiting_;
  bool inTray_ = false;
};

inline const Provider<TrayCoordinator> trayRuntimeProvider{
    "trayRuntimeProvider", [](ProviderContainer& container) {
      auto coordinator = TrayCoordinator::create(
          container.read(eventLoopProvider), container.readShared(windowManagerProvider),
          container.readShared(trayServiceProvider),
          container.read(minimizeToTrayProvider), container.read(localeProvider), container.read(systemLocaleProvider));
      coordinator->init();
      return coordinator;
    }};

}  // namespace dravolin
