#include "platform/windows/tray_worker_link.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/windows/utf16_strings.h"

namespace dravolin {
namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }

}  // namespace

void TrayWorkerLink::send(TrayCommand command) {
  const std::lock_guard lock(mutex_);
  commands_.push_back(std::move(command));
}

std::vector<TrayCommand> TrayWorkerLink::takeCommands() {
  const std::lock_guard lock(mutex_);
  return std::exchange(commands_, {});
}

TrayIconState::TrayIconState(NotifyIconDataW& data, Win32Handle window, Win32Handle icon, ShellNotifyIcon notify)
    : data_(data), window_(window), icon_(icon), notify_(std::move(notify)) {}

bool TrayIconState::apply(const TrayCommand& command) {
  switch (command.kind) {
    case TrayCommand::Kind::show: {
      if (command.showLabel) showLabel_ = *command.showLabel;
      if (command.exitLabel) exitLabel_ = *command.exitLabel;
      const auto tooltip = utf8ToUtf16(command.tooltip);
      std::size_t length = std::min(tooltip.size(), kTrayTooltipUnits);
      if (length < tooltip.size() && isHighSurrogate(tooltip[length - 1])) --length;
      data_.cbSize = sizeof(NotifyIconDataW);
      data_.window = window_;
      data_.id = kTrayIconId;
      data_.flags = kNifMessageIconTip;
      data_.callbackMessage = kTrayCallbackMessage;
      data_.icon = icon_;
      std::fill(std::begin(data_.tip), std::end(data_.tip), u'\0');
      std::copy_n(tooltip.begin(), length, std::begin(data_.tip));
      notify_(shown_ ? kNimModify : kNimAdd, &data_);
      shown_ = true;
      return true;
    }
    case TrayCommand::Kind::hide:
      remove();
      return true;
    case TrayCommand::Kind::shutdown:
      return false;
  }
  return true;
}

void TrayIconState::remove() {
  if (!shown_) return;
  notify_(kNimDelete, &data_);
  shown_ = false;
}

}  // namespace dravolin
