#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include "features/hotkeys/hotkeys_controller.h"
#include "ui/adapters/localization_model.h"

namespace dravolin {

// The hotkeys page: one row per action with its shortcut, whom it acts on and (brightness,
// contrast) its step, recording a shortcut from the keys pressed, and why global shortcuts
// are missing where they are.
class HotkeysModel final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("One hotkeys model per session")
  // "" while global shortcuts work; else why they do not, in the interface language.
  Q_PROPERTY(QString unavailableText READ unavailableText NOTIFY changed)
  // Each: id, section ("levels", "inputs", "modes"), title, shortcut (native text, "" when not
  // set), target (Target), step (0 for actions without one), recording, status (Status),
  // statusText.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
  Q_PROPERTY(QString recordingId READ recordingId NOTIFY changed)
  // Why the last combination was refused while recording; "" when none was.
  Q_PROPERTY(QString problemText READ problemText NOTIFY changed)
  // The menu of targets: [{key, label}].
  Q_PROPERTY(QVariantList targets READ targets NOTIFY changed)

 public:
  enum class Target { Pointer, Selected, All };
  Q_ENUM(Target)
  enum class Status { Unset, Waiting, Active, TakenElsewhere, NotOnKeyboard, Refused, Unavailable };
  Q_ENUM(Status)

  HotkeysModel(HotkeysController& controller, LocalizationModel& localization, QObject* parent = nullptr);

  [[nodiscard]] QString unavailableText() const;
  [[nodiscard]] QVariantList rows() const;
  [[nodiscard]] QString recordingId() const;
  [[nodiscard]] QString problemText() const;
  [[nodiscard]] QVariantList targets() const;

  Q_INVOKABLE void startRecording(const QString& actionId);
  Q_INVOKABLE void cancelRecording() { controller_.cancelRecording(); }
  // A key pressed on the page while recording (Qt's key and modifiers); Escape cancels,
  // modifiers alone wait for the key.
  Q_INVOKABLE void recordKey(int key, int modifiers);
  Q_INVOKABLE void clear(const QString& actionId);
  Q_INVOKABLE void setTarget(const QString& actionId, int target);
  Q_INVOKABLE void setStep(const QString& actionId, int step);
  // The page opening: profiles may have been saved or deleted since it was last shown.
  Q_INVOKABLE void refreshProfiles() { controller_.refreshProfiles(); }

 Q_SIGNALS:
  void changed();

 private:
  [[nodiscard]] QString titleOf(const HotkeyAction& action) const;
  [[nodiscard]] QString statusText(HotkeyStatus status) const;

  HotkeysController& controller_;
  LocalizationModel& localization_;
  Subscription subscription_;
};

}  // namespace dravolin
