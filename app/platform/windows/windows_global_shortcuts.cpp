#include "platform/windows/windows_global_shortcuts.h"

#include <utility>

#include "platform/windows/windows_hotkey_keys.h"

namespace dravolin {
namespace {

// The ids an application may give its hotkeys.
constexpr std::int32_t kLastApplicationId = 0xBFFF;

}  // namespace

WindowsGlobalShortcuts::WindowsGlobalShortcuts(EventLoop& loop, std::shared_ptr<Win32Api> win32)
    : win32_(std::move(win32)), mailbox_(LoopMailbox::create(loop)) {
  worker_ = std::thread([this] { runWorker(); });
}

WindowsGlobalShortcuts::~WindowsGlobalShortcuts() {
  alive_.reset();
  mailbox_->close();
  std::uint32_t thread = 0;
  {
    const std::lock_guard lock(shared_.mutex);
    shared_.stopping = true;
    thread = shared_.workerThread;
  }
  // A worker without its queue yet sees `stopping` once it has one.
  if (thread != 0) (void)win32_->postThreadMessage(thread, kWmQuit, 0, 0);
  worker_.join();
}

void WindowsGlobalShortcuts::bind(const std::vector<Shortcut>& shortcuts) {
  std::uint32_t thread = 0;
  {
    const std::lock_guard lock(shared_.mutex);
    shared_.wanted = shortcuts;
    ++shared_.generation;
    thread = shared_.workerThread;
  }
  // Before the worker's queue exists it takes the set as soon as it has one.
  if (thread != 0) (void)win32_->postThreadMessage(thread, kBindMessage, 0, 0);
}

void WindowsGlobalShortcuts::runWorker() {
  Win32Message message{};
  std::map<std::int32_t, Shortcut> registered;
  std::uint64_t generation = 0;
  try {
    // A thread has a message queue from its first call of this kind.
    (void)win32_->peekMessage(&message, 0, 0, 0, kPmNoRemove);
    {
      const std::lock_guard lock(shared_.mutex);
      shared_.workerThread = win32_->getCurrentThreadId();
      if (shared_.stopping) return;
    }
    registerWanted(registered, generation);
    // > 0 a message, 0 WM_QUIT, -1 a failure: both end the worker.
    while (win32_->getMessage(&message, 0, 0, 0) > 0) {
      if (message.window != 0) continue;
      if (message.message == kBindMessage) {
        registerWanted(registered, generation);
      } else if (message.message == kWmHotkey) {
        const auto found = registered.find(static_cast<std::int32_t>(message.wParam));
        if (found == registered.end()) continue;  // queued before the set changed
        (void)mailbox_->post([alive = std::weak_ptr(alive_), this, shortcut = found->second] {
          if (alive.lock() && listener_.pressed) listener_.pressed(shortcut);
        });
      }
    }
  } catch (const Win32BindingError&) {
    // No user32 to speak of: the worker ends holding nothing.
  }
  for (const auto& [id, shortcut] : registered) (void)win32_->unregisterHotKey(0, id);
}

void WindowsGlobalShortcuts::registerWanted(std::map<std::int32_t, Shortcut>& registered, std::uint64_t& generation) {
  std::vector<Shortcut> wanted;
  {
    const std::lock_guard lock(shared_.mutex);
    if (shared_.generation == generation) return;
    generation = shared_.generation;
    wanted = shared_.wanted;
  }
  for (const auto& [id, shortcut] : registered) (void)win32_->unregisterHotKey(0, id);
  registered.clear();
  std::map<Shortcut, GrabOutcome> outcomes;
  for (const auto& shortcut : wanted) {
    const auto key = windowsVirtualKeyOf(shortcut.key);
    if (!key) {
      outcomes[shortcut] = GrabOutcome::notOnThisKeyboard;
      continue;
    }
    // Fresh ids for every set, so a press of the set before is never taken for one of this.
    nextId_ = nextId_ >= kLastApplicationId ? 1 : nextId_ + 1;
    const auto error = win32_->registerHotKey(0, nextId_, windowsHotkeyModifiersOf(shortcut.modifiers), *key);
    if (error == 0) {
      registered[nextId_] = shortcut;
      outcomes[shortcut] = GrabOutcome::active;
    } else {
      outcomes[shortcut] =
          error == kErrorHotkeyAlreadyRegistered ? GrabOutcome::takenElsewhere : GrabOutcome::refusedByDesktop;
    }
  }
  (void)mailbox_->post([alive = std::weak_ptr(alive_), this, outcomes = std::move(outcomes)] {
    if (alive.lock() && listener_.outcomes) listener_.outcomes(outcomes);
  });
}

}  // namespace dravolin
