#include "ui/app_session.h"

#include <QCursor>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QQmlContext>
#include <QQmlEngine>

#include "core/loop/event_loop_provider.h"
#include "core/settings/settings_providers.h"
#include "features/controls/linked_brightness/linked_brightness_controller.h"
#include "features/controls/quick_settings_card_controller.h"
#include "features/home/home_tab_controller.h"
#include "features/hotkeys/hotkey_runner.h"
#include "features/hotkeys/hotkeys_controller.h"
#include "features/home/identify_service.h"
#include "features/home/image_mode/image_mode_bar_controller.h"
#include "features/home/monitor_topology_scene_controller.h"
#include "features/home/quick_settings_position_controller.h"
#include "features/home/quick_settings_visible_controller.h"
#include "features/monitors/providers/monitors_controller.h"
#include "features/monitors/providers/selected_monitor.h"
#include "features/monitors/vcp/vcp_cache_provider.h"
#include "features/monitors/vcp/vcp_service_provider.h"
#include "features/preferences/locale_controller.h"
#include "features/preferences/minimize_to_tray_controller.h"
#include "features/preferences/system_locale.h"
#include "features/preferences/theme_mode_controller.h"
#include "features/preferences/theme_seed_color.h"
#include "features/preferences/theme_seed_controller.h"
#include "features/shell/instance_request_handler.h"
#include "features/shell/source_route_controller.h"
#include "features/shell/title_bar_controller.h"
#include "features/tray/tray_coordinator.h"
#include "platform/sim/simulated_fleet.h"
#include "platform/global_shortcuts_backend.h"
#include "platform/monitor_backend.h"
#include "ui/adapters/application_icon.h"
#include "ui/adapters/home_model.h"
#include "ui/adapters/localization_model.h"
#include "ui/adapters/outside_press_focus.h"
#include "ui/adapters/preferences_model.h"
#include "ui/adapters/qt_conversions.h"
#include "ui/adapters/qt_desktop_screens.h"
#include "ui/adapters/qt_window_manager.h"
#include "ui/home/linked_brightness_model.h"
#include "ui/home/quick_settings_model.h"
#include "ui/hotkeys/hotkeys_model.h"
#include "ui/hotkeys/qt_level_indicator.h"
#include "ui/profiles/profile_file_dialog.h"
#include "ui/profiles/profiles_model.h"
#include "ui/adapters/shell_model.h"
#include "ui/adapters/theme_model.h"
#include "ui/osd/osd_cards_model.h"
#if defined(_WIN32)
#include "platform/windows/windows_platform.h"
#else
#include "ui/adapters/qt_identify_service.h"
#include "ui/adapters/qt_tray_service.h"
#endif

namespace dravolin {
namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 880;
constexpr auto kRevealDelay = std::chrono::milliseconds(300);

bool systemPrefersDark() {
  const QColor window = QGuiApplication::palette().color(QPalette::Window);
  return window.lightness() < 128;
}

DisplayServer qtDisplayServer() {
  const auto platform = QGuiApplication::platformName();
  if (platform == "xcb") return DisplayServer::x11;
  if (platform.startsWith("wayland")) return DisplayServer::wayland;
  return DisplayServer::none;
}

// The pointer in desktop pixels, the unit of the monitors' rectangles.
std::optional<PointF> pointerOnDesktop() {
  const QPoint logical = QCursor::pos();
  const QScreen* screen = QGuiApplication::screenAt(logical);
  const double ratio = screen ? screen->devicePixelRatio() : 1.0;
  return PointF{logical.x() * ratio, logical.y() * ratio};
}

Locale qtSystemLocale() {
  return Locale::parse(toStdString(QLocale::system().name())).value_or(Locale("en"));
}

// The outlined icons are an application font; the filled ones come with the system on Linux
// and with the library on Windows.
void loadIconFonts() {
  static const bool once = [] {
    for (const char* font : {":/fonts/material-icons-outlined", ":/fonts/material-icons"}) {
      if (QFile::exists(font)) QFontDatabase::addApplicationFont(font);
    }
    return true;
  }();
  (void)once;
}

void configureWindow(QQuickView& view) {
  view.setTitle("Dravolin");
  view.setFlags(Qt::Window | Qt::FramelessWindowHint);
  view.setColor(Qt::transparent);
  view.resize(kWindowWidth, kWindowHeight);
  view.setMinimumSize(QSize(kWindowWidth, kWindowHeight));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.setIcon(applicationIcon());
  new OutsidePressFocus(view);  // a child of the view
}

}  // namespace

AppSession::AppSession(QtEventLoop& loop, std::shared_ptr<SettingsRepository> repository, AppSettings initial,
                       const MonitorSource& monitors, Reveal reveal, std::function<void()> endApplication,
                       std::shared_ptr<HostWindow> host)
    : loop_(loop), view_(std::make_unique<QQuickView>()) {
  loadIconFonts();
  configureWindow(*view_);
  if (host) {
    host->setSize(kWindowWidth, kWindowHeight);
    // A child window has nothing behind it to show through (a translucent child is drawn
    // black under wine); the interface covers the whole view anyway.
    view_->setColor(Qt::black);
  }
  loop_.setFrameWindow(view_.get());
  windowManager_ = std::make_shared<QtWindowManager>(loop_, *view_, std::move(endApplication), std::move(host));
  if (reveal == Reveal::afterStartDelay) startReveal();

  container_.overrideWith(eventLoopProvider, std::shared_ptr<EventLoop>(std::shared_ptr<void>(), &loop_));
  auto profileStore = ProfileStore(repository->folder());  // profiles.json beside settings.json
  container_.overrideWith(settingsRepositoryProvider, std::move(repository));
  container_.overrideWith(initialAppSettingsProvider, std::make_shared<AppSettings>(std::move(initial)));
  container_.overrideWith(windowManagerProvider, std::shared_ptr<WindowManager>(windowManager_));
#if defined(_WIN32)
  useWindowsDesktopServices(container_);
#else
  container_.overrideWith(trayServiceProvider, std::shared_ptr<TrayService>(std::make_shared<QtTrayService>(loop_)));
  container_.overrideWith(identifyServiceProvider,
                          std::shared_ptr<IdentifyService>(std::make_shared<QtIdentifyService>(loop_)));
#endif
  container_.overrideWith(systemLocaleProvider, std::make_shared<SystemLocale>(qtSystemLocale()));
  useGlobalShortcutsBackend(container_, qtDisplayServer());
  useMonitorBackend(container_, MonitorBackendChoice{.simulatedFleet = monitors.simulatedFleet,
                                                    .desktopScreens = qtDesktopScreens,
                                                    .watchDeviceEvents = true});

  // Created with the root and kept for the run: the tray behaviour and the instance requests.
  auto tray = container_.readShared(trayRuntimeProvider);
  (void)container_.read(instanceRuntimeProvider);

  theme_ = std::make_unique<ThemeModel>(container_.read(themeModeProvider), container_.read(themeSeedColorProvider),
                                        systemPrefersDark);
  localization_ = std::make_unique<LocalizationModel>(container_.read(localeProvider),
                                                      container_.read(systemLocaleProvider));
  shell_ = std::make_unique<ShellModel>(container_.read(sourceRouteProvider), *localization_, *windowManager_,
                                        std::make_unique<TitleBarController>(windowManager_, tray));
  home_ = std::make_unique<HomeModel>(container_.read(monitorsProvider), MonitorTopologySceneController::create(container_),
                                      container_.read(homeTabProvider), container_.read(quickSettingsVisibleProvider),
                                      container_.read(identifyServiceProvider), *theme_, *localization_,
                                      [this](const MonitorTopologySceneModel& scene) {
                                        return makeImageModeBarController(container_, scene);
                                      });
  quickSettings_ = std::make_unique<QuickSettingsModel>(
      container_.read(quickSettingsVisibleProvider), container_.read(quickSettingsPositionProvider), *localization_,
      [this](std::function<bool()> cardVisible) {
        return makeQuickSettingsCardController(container_, std::move(cardVisible));
      });
  linkedBrightness_ = std::make_unique<LinkedBrightnessModel>(container_.read(linkedBrightnessProvider), *localization_);
  hotkeys_ = std::make_unique<HotkeysModel>(container_.read(hotkeysProvider), *localization_);
  levelIndicator_ = std::make_unique<QtLevelIndicator>(loop_, *view_->engine(), *localization_);
  hotkeyRunner_ = makeHotkeyRunner(container_, pointerOnDesktop);
  hotkeyRunner_->setIndicate([this](const std::vector<LevelIndication>& shown) { levelIndicator_->show(shown); });
  container_.read(hotkeysProvider).setRun([this](const HotkeyBinding& binding) { hotkeyRunner_->run(binding); });
  osdCards_ = std::make_unique<OsdCardsModel>(container_, *localization_);
  profiles_ = std::make_unique<ProfilesModel>(
      container_.read(selectedMonitorProvider),
      std::make_unique<ProfilesPanelController>(loop_, container_.readShared(vcpServiceProvider),
                                                container_.readShared(vcpCacheProvider), std::move(profileStore)),
      *localization_, chooseProfileFileWithDialog);
  preferences_ = std::make_unique<PreferencesModel>(
      container_.read(themeModeProvider), container_.read(themeSeedProvider), container_.read(localeProvider),
      container_.read(lastNonSystemLocaleProvider), container_.read(minimizeToTrayProvider),
      container_.read(trayServiceProvider), *localization_);
  if (!monitors.simulatedFleet) {
    screenEvents_ = std::make_unique<QtScreenEvents>(container_.read(displayEventsServiceProvider));
  }

  QQmlContext* context = view_->rootContext();
  context->setContextProperty("theme", theme_.get());
  context->setContextProperty("texts", localization_->texts());
  context->setContextProperty("l10n", localization_.get());
  context->setContextProperty("shell", shell_.get());
  context->setContextProperty("home", home_.get());
  context->setContextProperty("quickSettings", quickSettings_.get());
  context->setContextProperty("linkedBrightness", linkedBrightness_.get());
  context->setContextProperty("hotkeys", hotkeys_.get());
  context->setContextProperty("osdCards", osdCards_.get());
  context->setContextProperty("profiles", profiles_.get());
  context->setContextProperty("preferences", preferences_.get());
  view_->engine()->addImportPath("qrc:/qt/qml");
  view_->setSource(QUrl("qrc:/qt/qml/Dravolin/qml/Main.qml"));
}

AppSession::~AppSession() {
  revealTimer_.cancel();
  // The window manager lets go of the window before it is destroyed, then the views go: they
  // still hold bindings to the models.
  windowManager_->releaseWindow();
  // Presses stop reaching the monitors, and the indicators go while the engine drawing them
  // is still there.
  container_.read(hotkeysProvider).setRun({});
  hotkeyRunner_.reset();
  levelIndicator_.reset();
  view_.reset();
  preferences_.reset();
  profiles_.reset();
  osdCards_.reset();
  hotkeys_.reset();
  linkedBrightness_.reset();
  quickSettings_.reset();
  home_.reset();
  shell_.reset();
  screenEvents_.reset();
  localization_.reset();
  theme_.reset();
}

void AppSession::startReveal() {
  (void)windowManager_->hide();
  revealTimer_ = loop_.startTimer(kRevealDelay, [this] {
    windowManager_->centerOnCursorScreen();
    (void)windowManager_->show();
    (void)windowManager_->focus();
  });
}

}  // namespace dravolin
