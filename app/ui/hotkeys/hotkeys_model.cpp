/*
 * Turns the hotkeys controller's state into values QML can bind to, and passes the page's actions
 * back to that controller. Nothing is cached here: the getters read the controller's current state
 * and the current localization whenever they are called. A page action goes to the controller,
 * whose state notification raises the one changed signal, on which the properties are read again.
 * Actions travel as id strings, so the ids handed out in rows are the ones expected back.
 */
#include "ui/hotkeys/hotkeys_model.h"

#include "features/monitors/rules/vcp_texts.h"
#include "ui/adapters/qt_conversions.h"
#include "ui/hotkeys/qt_shortcut_keys.h"

namespace dravolin {
namespace {

// Groups a kind under its page section. The default takes brightness and contrast, and would also
// put a newly added kind under levels unless it gets a case here.
const char* sectionOf(HotkeyActionKind kind) {
  switch (kind) {
    case HotkeyActionKind::nextInputSource:
    case HotkeyActionKind::inputSource: return "inputs";
    case HotkeyActionKind::nextImageMode: return "modes";
    case HotkeyActionKind::applyProfile: return "profiles";
    default: return "levels";
  }
}

}  // namespace

HotkeysModel::HotkeysModel(HotkeysController& controller, LocalizationModel& localization, QObject* parent)
    : QObject(parent), controller_(controller), localization_(localization) {
  subscription_ = controller_.subscribe([this](const HotkeysState&) { Q_EMIT changed(); });
  // Titles and status texts are translated while being read, so a language switch must raise
  // changed too, although the controller's state stays the same.
  connect(&localization_, &LocalizationModel::localeChanged, this, &HotkeysModel::changed);
}

QString HotkeysModel::unavailableText() const {
  const auto& texts = localization_.localizations();
  switch (controller_.state().availability) {
    case GlobalShortcutsAvailability::available: return {};
    case GlobalShortcutsAvailability::waylandWithoutPortal: return toQString(texts.hotkeysUnavailableWayland());
    case GlobalShortcutsAvailability::noDisplayServer: return toQString(texts.hotkeysUnavailableNoDisplay());
    case GlobalShortcutsAvailability::notOnThisPlatform: return toQString(texts.hotkeysUnavailablePlatform());
  }
  return {};
}

QString HotkeysModel::titleOf(const HotkeyAction& action) const {
  const auto& texts = localization_.localizations();
  switch (action.kind) {
    case HotkeyActionKind::brightnessUp: return toQString(texts.hotkeysBrightnessUp());
    case HotkeyActionKind::brightnessDown: return toQString(texts.hotkeysBrightnessDown());
    case HotkeyActionKind::contrastUp: return toQString(texts.hotkeysContrastUp());
    case HotkeyActionKind::contrastDown: return toQString(texts.hotkeysContrastDown());
    case HotkeyActionKind::nextInputSource: return toQString(texts.hotkeysNextInputSource());
    case HotkeyActionKind::inputSource:
      return toQString(localizedVcpText(texts, inputSourceLabel(action.argument)));
    case HotkeyActionKind::nextImageMode: return toQString(texts.hotkeysNextImageMode());
    // A profile's name is shown as stored and is not translated.
    case HotkeyActionKind::applyProfile: return toQString(action.profile);
  }
  return {};
}

QString HotkeysModel::statusText(HotkeyStatus status) const {
  const auto& texts = localization_.localizations();
  switch (status) {
    case HotkeyStatus::takenElsewhere: return toQString(texts.hotkeysTakenElsewhere());
    case HotkeyStatus::notOnKeyboard: return toQString(texts.hotkeysNotOnKeyboard());
    case HotkeyStatus::refused: return toQString(texts.hotkeysRefusedByDesktop());
    default: return {};
  }
}

QVariantList HotkeysModel::rows() const {
  const auto& state = controller_.state();
  QVariantList list;
  for (const auto& row : state.rows) {
    const auto& binding = row.binding;
    const auto id = binding.action.id();
    // Target and status go out as plain numbers, so the header's Target and Status must keep the
    // numbering of the controller's enums. An action that takes no step reports 0 whatever its
    // binding holds.
    list.append(QVariantMap{
        {"id", toQString(id)},
        {"section", sectionOf(binding.action.kind)},
        {"title", titleOf(binding.action)},
        {"shortcut", binding.shortcut ? nativeShortcutText(*binding.shortcut) : QString()},
        {"target", static_cast<int>(binding.target)},
        {"step", binding.action.takesStep() ? binding.step : 0},
        {"recording", state.recording == id},
        {"status", static_cast<int>(row.status)},
        {"statusText", statusText(row.status)},
    });
  }
  return list;
}

QString HotkeysModel::recordingId() const {
  const auto& recording = controller_.state().recording;
  return recording ? toQString(*recording) : QString();
}

QString HotkeysModel::problemText() const {
  const auto& problem = controller_.state().problem;
  if (!problem) return {};
  const auto& texts = localization_.localizations();
  const auto combination = nativeShortcutText(problem->shortcut);
  if (problem->kind == HotkeyRecordingProblem::Kind::needsModifier) {
    return combination + QStringLiteral(" — ") + toQString(texts.hotkeysNeedsModifier());
  }
  // Every kind except needsModifier arrives here and is worded as a clash with another entry. The
  // result reads combination, dash, message, colon, owner's title.
  const auto owner = parseHotkeyActionId(problem->ownerId);
  // An entry this version cannot run is still named, by its id, so the user can find it.
  const auto ownerName = owner ? titleOf(*owner) : toQString(problem->ownerId);
  return combination + QStringLiteral(" — ") + toQString(texts.hotkeysTakenByEntry()) + QStringLiteral(": ") + ownerName;
}

QVariantList HotkeysModel::targets() const {
  const auto& texts = localization_.localizations();
  return {
      QVariantMap{{"key", static_cast<int>(Target::Pointer)}, {"label", toQString(texts.hotkeysTargetPointer())}},
      QVariantMap{{"key", static_cast<int>(Target::Selected)}, {"label", toQString(texts.hotkeysTargetSelected())}},
      QVariantMap{{"key", static_cast<int>(Target::All)}, {"label", toQString(texts.hotkeysTargetAll())}},
  };
}

void HotkeysModel::startRecording(const QString& actionId) { controller_.startRecording(toStdString(actionId)); }

void HotkeysModel::recordKey(int key, int modifiers) {
  if (key == Qt::Key_Escape) {
    controller_.cancelRecording();
    return;
  }
  // A modifier pressed alone has no key name, so the conversion gives nothing, the controller is
  // not called and recording goes on until a usable key arrives.
  if (const auto shortcut = shortcutFromQtKey(key, Qt::KeyboardModifiers(modifiers))) controller_.record(*shortcut);
}

void HotkeysModel::clear(const QString& actionId) { controller_.clear(toStdString(actionId)); }

void HotkeysModel::setTarget(const QString& actionId, int target) {
  // Both enums are converted by number, so they must end at the same value, 2 for All. The range
  // check lets 0 to 2 through and drops others, such as -1 or 3, without calling the controller.
  static_assert(static_cast<int>(Target::All) == static_cast<int>(HotkeyTarget::allMonitors));
  if (target < 0 || target > static_cast<int>(Target::All)) return;
  controller_.setTarget(toStdString(actionId), static_cast<HotkeyTarget>(target));
}

void HotkeysModel::setStep(const QString& actionId, int step) { controller_.setStep(toStdString(actionId), step); }

}  // namespace dravolin
