#include "ui/adapters/theme_model.h"

#include <cmath>

#include "ui/adapters/qt_conversions.h"

namespace dravolin {
namespace {

Argb mix(Argb from, Argb to, double t) {
  const auto channel = [&](int shift) {
    const double a = (from >> shift) & 0xFFu;
    const double b = (to >> shift) & 0xFFu;
    return static_cast<Argb>(std::lround(a + (b - a) * t)) << shift;
  };
  return channel(24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

ThemeModel::ThemeModel(ThemeModeController& mode, ThemeSeedColor& seed, std::function<bool()> systemPrefersDark,
                       QObject* parent)
    : QObject(parent), mode_(mode), seed_(seed), systemPrefersDark_(std::move(systemPrefersDark)) {
  transition_.setDuration(kTransitionMilliseconds);
  transition_.setStartValue(0.0);
  transition_.setEndValue(1.0);
  connect(&transition_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { paint(value.toDouble()); });
  retarget(false);
  modeSubscription_ = mode_.subscribe([this](const ThemeMode&) { retarget(true); });
  seedSubscription_ = seed_.subscribe([this](const Argb&) { retarget(true); });
}

void ThemeModel::systemAppearanceChanged() {
  if (mode_.state() == ThemeMode::system) retarget(true);
}

void ThemeModel::retarget(bool animate) {
  const bool wasDark = target_.isDark;
  const auto seed = seed_.state();
  const bool dark = mode_.state() == ThemeMode::dark || (mode_.state() == ThemeMode::system && systemPrefersDark_());
  transition_.stop();
  // A glide under way continues from the colours on screen now.
  start_ = shown_;
  startTitleBar_ = shownTitleBar_;
  target_ = dark ? appDarkScheme(seed) : appLightScheme(seed);
  targetTitleBar_ = appDarkScheme(seed);
  if (animate) {
    transition_.start();
  } else {
    paint(1.0);
  }
  Q_EMIT schemeChanged();
  if (wasDark != target_.isDark) Q_EMIT darkChanged();
}

void ThemeModel::paint(double progress) {
  for (const auto& role : kColorSchemeRoles) {
    shown_.*role.member = mix(start_.*role.member, target_.*role.member, progress);
    shownTitleBar_.*role.member = mix(startTitleBar_.*role.member, targetTitleBar_.*role.member, progress);
    colors_.insert(toQString(role.name), toQColor(shown_.*role.member));
    titleBar_.insert(toQString(role.name), toQColor(shownTitleBar_.*role.member));
  }
}

}  // namespace dravolin
