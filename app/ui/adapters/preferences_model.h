#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include "features/preferences/locale_controller.h"
#include "features/preferences/minimize_to_tray_controller.h"
#include "features/preferences/theme_mode_controller.h"
#include "features/preferences/theme_seed_controller.h"
#include "features/tray/tray_service.h"
#include "ui/adapters/localization_model.h"

namespace dravolin {

// The preferences page: theme mode, seed swatches, language selector and menu, the tray
// switch and the reset. Every change goes through the preference controllers, which save it.
class PreferencesModel final : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString themeMode READ themeMode NOTIFY changed)
  Q_PROPERTY(QVariantList swatches READ swatches NOTIFY changed)
  Q_PROPERTY(QVariantMap language READ language NOTIFY changed)
  Q_PROPERTY(QVariantList languageMenu READ languageMenu NOTIFY changed)
  Q_PROPERTY(bool minimizeToTray READ minimizeToTray NOTIFY changed)
  Q_PROPERTY(bool trayAvailable READ trayAvailable NOTIFY changed)

 public:
  PreferencesModel(ThemeModeController& themeMode, ThemeSeedController& themeSeed, LocaleController& locale,
                   LastNonSystemLocaleController& lastNonSystemLocale, MinimizeToTrayController& minimizeToTray,
                   TrayService& tray, LocalizationModel& localization, QObject* parent = nullptr);

  [[nodiscard]] QString themeMode() const;
  [[nodiscard]] QVariantList swatches() const;
  [[nodiscard]] QVariantMap language() const;
  [[nodiscard]] QVariantList languageMenu() const;
  [[nodiscard]] bool minimizeToTray() const { return minimizeToTray_.state(); }
  [[nodiscard]] bool trayAvailable() const { return tray_.isAvailable(); }

  Q_INVOKABLE void setThemeMode(const QString& mode);
  Q_INVOKABLE void selectSeed(const QString& id);
  Q_INVOKABLE void selectSystemLanguage();
  Q_INVOKABLE void selectLastLanguage();
  Q_INVOKABLE void selectMenuLanguage(const QString& tag);
  Q_INVOKABLE void setMinimizeToTray(bool enabled);
  // After the user confirmed the reset dialog.
  Q_INVOKABLE void resetToDefaults();

 Q_SIGNALS:
  void changed();

 private:
  ThemeModeController& themeMode_;
  ThemeSeedController& themeSeed_;
  LocaleController& locale_;
  LastNonSystemLocaleController& lastNonSystemLocale_;
  MinimizeToTrayController& minimizeToTray_;
  TrayService& tray_;
  LocalizationModel& localization_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace dravolin
