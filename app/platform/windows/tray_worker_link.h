#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows/win32_types.h"

namespace dravolin {

inline constexpr std::uint32_t kNimAdd = 0;
inline constexpr std::uint32_t kNimModify = 1;
inline constexpr std::uint32_t kNimDelete = 2;
// What the icon sends its window; the mouse message that caused it is in lParam.
inline constexpr std::uint32_t kTrayCallbackMessage = 0x8001;  // WM_APP + 1
inline constexpr std::uint32_t kTrayIconId = 1;
inline constexpr std::uint32_t kNifMessageIconTip = 0x7;
// szTip holds 128 units including its terminating 0.
inline constexpr std::size_t kTrayTooltipUnits = 127;

// Shell_NotifyIconW, or a stand-in recording the calls in tests.
using ShellNotifyIcon = std::function<std::int32_t(std::uint32_t message, NotifyIconDataW* data)>;

// A message from the tray service to its worker.
struct TrayCommand {
  enum class Kind { show, hide, shutdown };

  static TrayCommand show(std::string tooltip, std::optional<std::string> showLabel,
                          std::optional<std::string> exitLabel) {
    return {Kind::show, std::move(tooltip), std::move(showLabel), std::move(exitLabel)};
  }
  static TrayCommand hide() { return {Kind::hide, {}, std::nullopt, std::nullopt}; }
  static TrayCommand shutdown() { return {Kind::shutdown, {}, std::nullopt, std::nullopt}; }

  Kind kind = Kind::show;
  std::string tooltip;
  std::optional<std::string> showLabel;  // none: keep the label shown before
  std::optional<std::string> exitLabel;
};

// What the tray service and its worker thread share. Commands wait here until the worker takes
// them between two turns of its message loop; the worker's event texts ("restore", "exit",
// "bye") go back through `report`, which the service points at its loop.
class TrayWorkerLink {
 public:
  explicit TrayWorkerLink(std::function<void(std::string)> report) : report_(std::move(report)) {}

  // Both thread-safe.
  void send(TrayCommand command);
  std::vector<TrayCommand> takeCommands();  // in the order sent

  // From the worker thread; `report` must be safe to call from there.
  void report(std::string event) const { report_(std::move(event)); }

 private:
  std::mutex mutex_;
  std::vector<TrayCommand> commands_;
  const std::function<void(std::string)> report_;
};

// The worker's icon: the menu labels ("Show" and "Exit" until a command names others), whether
// the icon is shown, and the one notify record that every add, modify and delete passes.
class TrayIconState {
 public:
  TrayIconState(NotifyIconDataW& data, Win32Handle window, Win32Handle icon, ShellNotifyIcon notify);

  // "show" adds the icon, or modifies it when shown already, with the command's tooltip cut to
  // 127 UTF-16 units (never between the two halves of a surrogate pair); "hide" removes it
  // if shown. Returns false for "shutdown": the worker's loop ends.
  bool apply(const TrayCommand& command);
  // Removes the icon if it is shown (the worker's clean-up).
  void remove();

  [[nodiscard]] bool shown() const { return shown_; }
  [[nodiscard]] const std::string& showLabel() const { return showLabel_; }
  [[nodiscard]] const std::string& exitLabel() const { return exitLabel_; }

 private:
  NotifyIconDataW& data_;
  Win32Handle window_;
  Win32Handle icon_;
  ShellNotifyIcon notify_;
  bool shown_ = false;
  std::string showLabel_ = "Show";
  std::string exitLabel_ = "Exit";
};

}  // namespace dravolin
