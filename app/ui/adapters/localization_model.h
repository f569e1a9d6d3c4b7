#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

#include "core/locale/app_localizations.h"
#include "core/state/observable.h"
#include "features/preferences/locale_controller.h"
#include "features/preferences/system_locale.h"

namespace dravolin {

// The interface texts of the language in effect (the chosen one, else the system's), one
// property per string key, and the font family chain that language needs.
class LocalizationModel final : public QObject {
  Q_OBJECT
  Q_PROPERTY(QQmlPropertyMap* texts READ texts CONSTANT)
  Q_PROPERTY(QString localeTag READ localeTag NOTIFY localeChanged)
  Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY localeChanged)

 public:
  LocalizationModel(LocaleController& chosen, SystemLocale& system, QObject* parent = nullptr);

  [[nodiscard]] QQmlPropertyMap* texts() { return &texts_; }
  [[nodiscard]] QString localeTag() const;
  [[nodiscard]] QString fontFamily() const { return fontFamily_; }
  [[nodiscard]] const AppLocalizations& localizations() const { return *localizations_; }

  // The caption of a lock reason key ("vcpReasonHdrActive").
  Q_INVOKABLE QString vcpReason(const QString& key) const;

 Q_SIGNALS:
  void localeChanged();

 private:
  void apply();

  LocaleController& chosen_;
  SystemLocale& system_;
  const AppLocalizations* localizations_ = nullptr;
  QString fontFamily_;
  QQmlPropertyMap texts_;
  Subscription chosenSubscription_;
  Subscription systemSubscription_;
};

}  // namespace dravolin
