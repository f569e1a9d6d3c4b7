#include "features/tray/tray_coordinator.h"

#include "core/locale/app_localizations.h"

namespace dravolin {

std::shared_ptr<TrayCoordinator> TrayCoordinator::create(EventLoop& loop, std::shared_ptr<WindowManager> window,
                                                         std::shared_ptr<TrayService> tray,
                                                         MinimizeToTrayController& minimizeToTray,
                                                         LocaleController& locale, SystemLocale& systemLocale) {
  return std::make_shared<TrayCoordinator>(Passkey{}, loop, std::move(window), std::move(tray), minimizeToTray, locale,
                                           systemLocale);
}

TrayCoordinator::TrayCoordinator(Passkey, EventLoop& loop, std::shared_ptr<WindowManager> window,
                                 std::shared_ptr<TrayService> tray, MinimizeToTrayController& minimizeToTray,
                                 LocaleController& locale, SystemLocale& systemLocale)
    : loop_(loop),
      window_(std::move(window)),
      tray_(std::move(tray)),
      minimizeToTray_(minimizeToTray),
      locale_(locale),
      systemLocale_(systemLocale) {}

TrayCoordinator::~TrayCoordinator() { (void)dispose(); }

void TrayCoordinator::init() {
  windowEvents_ = window_->events().listen([weak = weak_from_this()](const WindowEvent& event) {
    if (event != WindowEvent::minimized) return;
    if (const auto self = weak.lock()) self->onWindowMinimize();
  });
  trayEvents_ = tray_->events().listen([weak = weak_from_this()](const TrayEvent& event) {
    const auto self = weak.lock();
    if (!self) return;
    (void)(event == TrayEvent::restore ? self->restoreWindow() : self->exitApp());
  });
}

void TrayCoordinator::onWindowMinimize() {
  if (minimizeToTray_.state()) (void)moveToTray();
}

Future<void> TrayCoordinator::moveToTray() {
  if (inTray_ || !tray_->isAvailable()) return Future<void>::ready(loop_);
  inTray_ = true;
  // The texts are taken now: a language change while in the tray shows the next time.
  const auto& texts = lookupAppLocalizations(effectiveAppLocale(locale_.state(), systemLocale_.state()));
  auto offTaskbar = std::make_shared<bool>(false);
  return window_->setSkipTaskbar(true)
      .then([window = window_, offTaskbar] {
        *offTaskbar = true;
        return window->hide();
      })
      .then([tray = tray_, exitLabel = texts.trayExit(), showLabel = texts.trayShow(), tooltip = texts.appTitle()] {
        return tray->showIcon(exitLabel, showLabel, tooltip);
      })
      .whenSettled([weak = weak_from_this(), offTaskbar](const Result<void>& outcome) {
        const auto self = weak.lock();
        if (!self || outcome.ok()) return;
        // No icon leads back to a window that has left the taskbar: bring it back. A failure
        // before that changed nothing, and the next minimize may try again.
        if (*offTaskbar) {
          (void)self->restoreWindow();
        } else {
          self->inTray_ = false;
        }
      });
}

Future<void> TrayCoordinator::restoreWindow() {
  inTray_ = false;
  const auto window = window_;
  // Whether or not the icon could be removed, the window must come back.
  return tray_->hideIcon()
      .whenSettled([window](const Result<void>&) { return window->setSkipTaskbar(false); })
      .then([window] { return window->restore(); })
      .then([window] { return window->show(); })
      .then([window] { return window->focus(); });
}

Future<void> TrayCoordinator::exitApp() {
  if (!exiting_) {
    // The icon goes first, so none is left behind in the notification area; the window is
    // destroyed even when removing the icon failed, or the application could not be ended.
    exiting_ = tray_->dispose().whenSettled([window = window_](const Result<void>&) { return window->destroy(); });
  }
  return *exiting_;
}

Future<void> TrayCoordinator::dispose() {
  windowEvents_.reset();
  trayEvents_.reset();
  return Future<void>::ready(loop_);
}

}  // namespace dravolin
