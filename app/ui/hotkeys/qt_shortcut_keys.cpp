/*
 * Converts between Qt key codes and the key names a Shortcut stores. Capturing a press goes
 * through keyName(), and writing a shortcut out for display goes back through qtKeyOf(). Both use
 * kNamedKeys and matching rules for letters, digits and function keys, so a key added to one
 * direction only would not survive the round trip.
 */
#include "ui/hotkeys/qt_shortcut_keys.h"

#include <QKeySequence>
#include <array>
#include <string_view>
#include <utility>

namespace dravolin {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 13> kNamedKeys{{
    {Qt::Key_Up, "Up"},
    {Qt::Key_Down, "Down"},
    {Qt::Key_Left, "Left"},
    {Qt::Key_Right, "Right"},
    {Qt::Key_PageUp, "PageUp"},
    {Qt::Key_PageDown, "PageDown"},
    {Qt::Key_Home, "Home"},
    {Qt::Key_End, "End"},
    {Qt::Key_Insert, "Insert"},
    {Qt::Key_Delete, "Delete"},
    {Qt::Key_Space, "Space"},
    {Qt::Key_MonBrightnessUp, "BrightnessUp"},
    {Qt::Key_MonBrightnessDown, "BrightnessDown"},
}};

// Relies on Qt numbering letters, digits and function keys consecutively: Key_C lies 2 past Key_A
// and gives "C", Key_F5 lies 4 past Key_F1 and gives "F5".
std::optional<std::string> keyName(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return std::string(1, static_cast<char>('A' + (key - Qt::Key_A)));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return std::string(1, static_cast<char>('0' + (key - Qt::Key_0)));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
    std::string name = "F";
    name += std::to_string(key - Qt::Key_F1 + 1);
    return name;
  }
  for (const auto& [qtKey, name] : kNamedKeys) {
    if (qtKey == key) return std::string(name);
  }
  return std::nullopt;
}

int qtKeyOf(const std::string& name) {
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return Qt::Key_A + (name[0] - 'A');
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return Qt::Key_0 + (name[0] - '0');
  // A lone "F" has already returned as a letter. "F12" gives 12, so Key_F1 + 11. This prefix test
  // depends on no name in kNamedKeys starting with F.
  if (name.size() >= 2 && name[0] == 'F') return Qt::Key_F1 + std::stoi(name.substr(1)) - 1;
  for (const auto& [qtKey, keyNameText] : kNamedKeys) {
    if (keyNameText == name) return qtKey;
  }
  return 0;
}

}  // namespace

std::optional<Shortcut> shortcutFromQtKey(int key, Qt::KeyboardModifiers modifiers) {
  const auto name = keyName(key);
  if (!name) return std::nullopt;
  Shortcut shortcut;
  shortcut.key = *name;
  // Only these four modifiers are carried over. The keypad flag is dropped, so 5 on the keypad and
  // 5 in the digit row give the same shortcut.
  if (modifiers & Qt::ControlModifier) shortcut.modifiers |= Shortcut::ctrl;
  if (modifiers & Qt::AltModifier) shortcut.modifiers |= Shortcut::alt;
  if (modifiers & Qt::ShiftModifier) shortcut.modifiers |= Shortcut::shift;
  if (modifiers & Qt::MetaModifier) shortcut.modifiers |= Shortcut::meta;
  return shortcut;
}

QString nativeShortcutText(const Shortcut& shortcut) {
  Qt::KeyboardModifiers modifiers;
  if (shortcut.modifiers & Shortcut::ctrl) modifiers |= Qt::ControlModifier;
  if (shortcut.modifiers & Shortcut::alt) modifiers |= Qt::AltModifier;
  if (shortcut.modifiers & Shortcut::shift) modifiers |= Qt::ShiftModifier;
  if (shortcut.modifiers & Shortcut::meta) modifiers |= Qt::MetaModifier;
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(qtKeyOf(shortcut.key))))
      .toString(QKeySequence::NativeText);
}

}  // namespace dravolin
