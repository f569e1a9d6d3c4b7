// FakeWin32's hotkeys and thread message queues: RegisterHotKey and WM_HOTKEY as Windows
// handles them for a window-less registration, one queue per thread.

#include <algorithm>

#include "fake_win32.h"

namespace dravolin::testing_windows {

std::uint32_t FakeWin32::getCurrentThreadId() {
  const std::lock_guard lock(mutex_);
  const auto [entry, added] = threadIds_.try_emplace(std::this_thread::get_id(), 0);
  if (added) entry->second = static_cast<std::uint32_t>(100 + threadIds_.size());
  return entry->second;
}

std::int32_t FakeWin32::peekMessage(Win32Message* message, Win32Handle window, std::uint32_t filterMin,
                                    std::uint32_t filterMax, std::uint32_t remove) {
  const auto thread = getCurrentThreadId();
  const std::lock_guard lock(mutex_);
  if (window != 0 || filterMin != 0 || filterMax != 0 || remove != kPmNoRemove) {
    noteMisuse("PeekMessageW other than to look at the whole queue");
  }
  auto& queue = queues_[thread];
  if (queue.empty()) return 0;
  *message = queue.front();
  return 1;
}

std::int32_t FakeWin32::getMessage(Win32Message* message, Win32Handle window, std::uint32_t filterMin,
                                   std::uint32_t filterMax) {
  const auto thread = getCurrentThreadId();
  std::unique_lock lock(mutex_);
  if (window != 0 || filterMin != 0 || filterMax != 0) noteMisuse("GetMessageW with a filter");
  auto& queue = queues_[thread];
  ++waitingForMessages_;
  queuesChanged_.notify_all();
  queuesChanged_.wait(lock, [&] { return !queue.empty(); });
  --waitingForMessages_;
  *message = queue.front();
  queue.pop_front();
  return message->message == kWmQuit ? 0 : 1;
}

std::int32_t FakeWin32::postThreadMessage(std::uint32_t threadId, std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t lParam) {
  const std::lock_guard lock(mutex_);
  const auto queue = queues_.find(threadId);
  if (queue == queues_.end()) return 0;  // ERROR_INVALID_THREAD_ID: no queue yet
  queue->second.push_back({.window = 0, .message = message, .wParam = wParam, .lParam = lParam, .time = 0,
                           .point = {}, .privateData = 0});
  queuesChanged_.notify_all();
  return 1;
}

std::uint32_t FakeWin32::registerHotKey(Win32Handle window, std::int32_t id, std::uint32_t modifiers,
                                        std::uint32_t virtualKey) {
  const auto thread = getCurrentThreadId();
  const std::lock_guard lock(mutex_);
  if (window != 0) noteMisuse("RegisterHotKey for a window");
  if (id < 0 || id > 0xBFFF) noteMisuse("RegisterHotKey with an id outside the application's range");
  if (!queues_.contains(thread)) noteMisuse("RegisterHotKey on a thread without a message queue");
  const auto same = [&](const Hotkey& hotkey) {
    return hotkey.modifiers == modifiers && hotkey.virtualKey == virtualKey;
  };
  if (foreignHotkeys.contains({modifiers, virtualKey}) || std::any_of(hotkeys_.begin(), hotkeys_.end(), same)) {
    return kErrorHotkeyAlreadyRegistered;
  }
  if (std::any_of(hotkeys_.begin(), hotkeys_.end(), [&](const Hotkey& hotkey) {
        return hotkey.thread == thread && hotkey.id == id;
      })) {
    return kErrorHotkeyAlreadyRegistered;  // the id is this thread's already
  }
  hotkeys_.push_back({thread, id, modifiers, virtualKey});
  return 0;
}

std::int32_t FakeWin32::unregisterHotKey(Win32Handle window, std::int32_t id) {
  const auto thread = getCurrentThreadId();
  const std::lock_guard lock(mutex_);
  if (window != 0) noteMisuse("UnregisterHotKey for a window");
  const auto removed = std::erase_if(hotkeys_, [&](const Hotkey& hotkey) { return hotkey.thread == thread && hotkey.id == id; });
  return removed > 0 ? 1 : 0;
}

std::vector<FakeWin32::Hotkey> FakeWin32::hotkeys() const {
  const std::lock_guard lock(mutex_);
  return hotkeys_;
}

bool FakeWin32::pressHotkey(std::uint32_t modifiers, std::uint32_t virtualKey) {
  std::uint32_t thread = 0;
  std::int32_t id = 0;
  {
    const std::lock_guard lock(mutex_);
    const auto found = std::find_if(hotkeys_.begin(), hotkeys_.end(), [&](const Hotkey& hotkey) {
      return hotkey.modifiers == modifiers && hotkey.virtualKey == virtualKey;
    });
    if (found == hotkeys_.end()) return false;
    thread = found->thread;
    id = found->id;
  }
  // WM_HOTKEY: the id, and the modifiers and key in the low and high words.
  return postThreadMessage(thread, kWmHotkey, static_cast<std::uintptr_t>(id),
                           static_cast<std::intptr_t>((virtualKey << 16) | modifiers)) != 0;
}

std::size_t FakeWin32::threadsWaitingForMessages() const {
  const std::lock_guard lock(mutex_);
  return waitingForMessages_;
}

}  // namespace dravolin::testing_windows
