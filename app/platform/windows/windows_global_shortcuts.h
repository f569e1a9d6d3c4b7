#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/loop/loop_mailbox.h"
#include "features/hotkeys/global_shortcuts_service.h"
#include "platform/windows/win32_api.h"

namespace dravolin {

// Global shortcuts on Windows: RegisterHotKey on a worker thread of its own, whose message
// queue (no window) receives WM_HOTKEY; the worker turns each into a press posted to the loop,
// as the tray worker's events are. A combination another application registered fails with
// ERROR_HOTKEY_ALREADY_REGISTERED and is reported taken; a key without a virtual-key code (the
// brightness keys) is not on this keyboard. A held key repeats its WM_HOTKEY at the keyboard's
// rate; Windows reports no release. Every Windows call goes through `win32`, so tests run the
// worker against a fake natively and against Windows under wine.
class WindowsGlobalShortcuts final : public GlobalShortcutsService {
 public:
  // Messages the service posts to the worker's queue.
  static constexpr std::uint32_t kBindMessage = kWmApp + 0x26;

  WindowsGlobalShortcuts(EventLoop& loop, std::shared_ptr<Win32Api> win32);
  // Stops the worker, which unregisters everything it holds first, and waits for it.
  ~WindowsGlobalShortcuts() override;
  WindowsGlobalShortcuts(const WindowsGlobalShortcuts&) = delete;
  WindowsGlobalShortcuts& operator=(const WindowsGlobalShortcuts&) = delete;

  [[nodiscard]] GlobalShortcutsAvailability availability() const override {
    return GlobalShortcutsAvailability::available;
  }
  void setListener(Listener listener) override { listener_ = std::move(listener); }
  void bind(const std::vector<Shortcut>& shortcuts) override;

 private:
  // What the service and the worker share, under `mutex`.
  struct Shared {
    std::mutex mutex;
    std::vector<Shortcut> wanted;
    std::uint64_t generation = 0;
    std::uint32_t workerThread = 0;  // 0 until its queue exists
    bool stopping = false;
  };

  void runWorker();
  // On the worker: registers the newest set asked for in place of what it holds.
  void registerWanted(std::map<std::int32_t, Shortcut>& registered, std::uint64_t& generation);

  std::shared_ptr<Win32Api> win32_;
  Listener listener_;
  Shared shared_;
  std::shared_ptr<LoopMailbox> mailbox_;
  // Tasks already queued on the loop check it: they may run after the service is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::int32_t nextId_ = 0;  // the worker's
  std::thread worker_;
};

}  // namespace dravolin
