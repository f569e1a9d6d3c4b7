#pragma once

#include <QColor>
#include <QObject>
#include <QQmlPropertyMap>
#include <QVariantAnimation>
#include <functional>

#include "core/state/observable.h"
#include "core/theme/color_scheme.h"
#include "features/preferences/theme_mode_controller.h"
#include "features/preferences/theme_seed_color.h"

namespace dravolin {

// The colour roles the interface draws with: the light or dark scheme of the seed colour,
// by the theme mode (and the system's preference when it is "system"). A change glides from
// the old colours to the new ones over 200 ms. The title bar always takes the dark scheme.
class ThemeModel final : public QObject {
  Q_OBJECT
  Q_PROPERTY(QQmlPropertyMap* colors READ colors CONSTANT)
  Q_PROPERTY(QQmlPropertyMap* titleBar READ titleBar CONSTANT)
  Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)

 public:
  static constexpr int kTransitionMilliseconds = 200;

  ThemeModel(ThemeModeController& mode, ThemeSeedColor& seed, std::function<bool()> systemPrefersDark,
             QObject* parent = nullptr);

  [[nodiscard]] QQmlPropertyMap* colors() { return &colors_; }
  [[nodiscard]] QQmlPropertyMap* titleBar() { return &titleBar_; }
  [[nodiscard]] bool dark() const { return target_.isDark; }
  // The scheme the colours are heading for; what the logic below the interface computes with.
  [[nodiscard]] const ColorScheme& scheme() const { return target_; }

  // `color` with its opacity replaced, for the translucent variants the views draw with.
  Q_INVOKABLE QColor alpha(const QColor& color, double opacity) const {
    QColor result = color;
    result.setAlphaF(static_cast<float>(opacity));
    return result;
  }

  // The system switched between light and dark.
  void systemAppearanceChanged();

 Q_SIGNALS:
  void darkChanged();
  // The target scheme changed (at the start of the glide).
  void schemeChanged();

 private:
  void retarget(bool animate);
  void paint(double progress);

  ThemeModeController& mode_;
  ThemeSeedColor& seed_;
  std::function<bool()> systemPrefersDark_;
  // Each glide runs from `start` to `target`; `shown` is what the maps hold now.
  ColorScheme start_{};
  ColorScheme shown_{};
  ColorScheme target_{};
  ColorScheme startTitleBar_{};
  ColorScheme shownTitleBar_{};
  ColorScheme targetTitleBar_{};
  QQmlPropertyMap colors_;
  QQmlPropertyMap titleBar_;
  QVariantAnimation transition_;
  Subscription modeSubscription_;
  Subscription seedSubscription_;
};

}  // namespace dravolin
