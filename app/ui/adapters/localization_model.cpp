#include "ui/adapters/localization_model.h"

#include <QFont>
#include <QGuiApplication>

#include "core/locale/app_fonts.h"
#include "features/monitors/rules/vcp_texts.h"
#include "ui/adapters/qt_conversions.h"

namespace dravolin {
namespace {

// The families the application names are Windows fonts; on other systems the same scripts
// are covered by these, tried after the named ones.
QStringList portableFallbacks(const std::string& fallbackKey) {
  QStringList cjk{"Noto Sans CJK TC", "Noto Sans CJK SC", "Noto Sans CJK JP", "Noto Sans CJK KR"};
  const QString preferred = fallbackKey == "zh-Hans" ? "Noto Sans CJK SC"
                            : fallbackKey == "ja"    ? "Noto Sans CJK JP"
                            : fallbackKey == "ko"    ? "Noto Sans CJK KR"
                                                     : "Noto Sans CJK TC";
  cjk.removeAll(preferred);
  cjk.prepend(preferred);
  return QStringList{"Noto Sans"} + cjk + QStringList{"Noto Sans Thai", "Loma", "DejaVu Sans"};
}

}  // namespace

LocalizationModel::LocalizationModel(LocaleController& chosen, SystemLocale& system, QObject* parent)
    : QObject(parent), chosen_(chosen), system_(system) {
  apply();
  chosenSubscription_ = chosen_.subscribe([this](const std::optional<Locale>&) { apply(); });
  systemSubscription_ = system_.subscribe([this](const Locale&) { apply(); });
}

QString LocalizationModel::localeTag() const { return toQString(localizations_->localeTag()); }

QString LocalizationModel::vcpReason(const QString& key) const {
  return toQString(localizedVcpReason(*localizations_, toStdString(key)));
}

void LocalizationModel::apply() {
  const Locale locale = effectiveAppLocale(chosen_.state(), system_.state());
  const auto* next = &lookupAppLocalizations(locale);
  const auto family = toQString(appFontFamily(locale));
  if (next == localizations_ && family == fontFamily_) return;
  localizations_ = next;
  fontFamily_ = family;

  QStringList fallbacks;
  for (const auto& name : appFontFamilyFallback(locale)) fallbacks << toQString(name);
  fallbacks << portableFallbacks(fallbackKeyFor(locale));
  QFont::removeSubstitutions(fontFamily_);
  QFont::insertSubstitutions(fontFamily_, fallbacks);
  QFont font = QGuiApplication::font();
  font.setFamilies(QStringList{fontFamily_} + fallbacks);
  QGuiApplication::setFont(font);

  // All at once: the map builds its type once for the lot, where inserting the texts one by
  // one rebuilt it for every new key and took most of the start-up's model building.
  QVariantHash texts;
  texts.reserve(static_cast<qsizetype>(kStringKeyCount));
  for (std::size_t i = 0; i < kStringKeyCount; ++i) {
    const auto key = static_cast<StringKey>(i);
    texts.insert(toQString(stringKeyName(key)), toQString(localizations_->text(key)));
  }
  texts_.insert(texts);
  Q_EMIT localeChanged();
}

}  // namespace dravolin
