#include "platform/windows/tray_worker.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/windows/scope_exit.h"
#include "platform/windows/utf16_strings.h"
#include "platform/windows/win32.h"
#include "platform/windows/win_allocator.h"
#include "platform/windows/window_class_name.h"
#include "platform/windows/windows_tray_service.h"

namespace dravolin {
namespace {

static_assert(sizeof(NOTIFYICONDATAW) == sizeof(NotifyIconDataW));
static_assert(sizeof(WNDCLASSEXW) == 80);

constexpr std::uintptr_t kApplicationIcon = 101;         // the runner's icon resource
constexpr std::uintptr_t kStockApplicationIcon = 32512;  // IDI_APPLICATION
constexpr UINT kMenuFlags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON;  // 0x182
constexpr UINT_PTR kRestoreItem = 1;
constexpr UINT_PTR kExitItem = 2;
constexpr DWORD kTurnMilliseconds = 16;

// A message-only window has this parent.
HWND messageOnlyParent() { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(-3)); }

LPCWSTR resourceId(std::uintptr_t id) { return reinterpret_cast<LPCWSTR>(id); }

LPCWSTR wide(const char16_t* text) { return reinterpret_cast<LPCWSTR>(text); }

// Debuggers and crash dumps show the name; SetThreadDescription exists from Windows 10 1607 on.
void nameThisThread(const wchar_t* name) {
  using SetThreadDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  if (kernel32 == nullptr) return;
  const auto set = reinterpret_cast<SetThreadDescription>(
      reinterpret_cast<void (*)()>(GetProcAddress(kernel32, "SetThreadDescription")));
  if (set != nullptr) set(GetCurrentThread(), name);
}

// The worker's only diagnostics, visible when the runner has attached a console.
void logLine(const char* line) {
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

class TrayWorker {
 public:
  TrayWorker(TrayWorkerLink& link, const ShellNotifyIcon& notify) : link_(link), notify_(notify) {}

  // False when the class or the window could not be created.
  bool run();

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void openMenu();

  TrayWorkerLink& link_;
  const ShellNotifyIcon& notify_;
  Win32 win32_;
  WinAllocator allocator_{win32_};
  HWND window_ = nullptr;
  std::optional<TrayIconState> icon_;
};

// The worker of this thread: its window's messages are dispatched only here.
thread_local TrayWorker* threadWorker = nullptr;

bool TrayWorker::run() {
  const auto className = stringToWchar(allocator_, timeStampedClassName("KelvaneTray_"));
  WinBuffer<NotifyIconDataW> notifyData(allocator_, 1);  // zero-filled once, then kept
  WinBuffer<MSG> message(allocator_, 1);
  const HINSTANCE module = GetModuleHandleW(nullptr);
  HICON icon = LoadIconW(module, resourceId(kApplicationIcon));
  if (icon == nullptr) icon = LoadIconW(nullptr, resourceId(kStockApplicationIcon));

  bool registered = false;
  {
    WinBuffer<WNDCLASSEXW> windowClass(allocator_, 1);  // only for the call
    windowClass[0].cbSize = sizeof(WNDCLASSEXW);
    windowClass[0].lpfnWndProc = &TrayWorker::windowProc;
    windowClass[0].hInstance = module;
    windowClass[0].hIcon = icon;
    windowClass[0].hIconSm = icon;
    windowClass[0].lpszClassName = wide(className.data());
    registered = RegisterClassExW(windowClass.data()) != 0;
  }
  if (!registered) {
    logLine("[tray] RegisterClassExW failed");
    return false;
  }
  const ScopeExit unregister([&] { UnregisterClassW(wide(className.data()), module); });

  threadWorker = this;
  const ScopeExit forget([] { threadWorker = nullptr; });
  window_ = CreateWindowExW(0, wide(className.data()), nullptr, WS_POPUP, 0, 0, 0, 0, messageOnlyParent(), nullptr,
                            module, nullptr);
  if (window_ == nullptr) {
    logLine("[tray] CreateWindowExW failed");
    return false;
  }
  const ScopeExit destroy([this] { DestroyWindow(window_); });

  icon_.emplace(notifyData[0], reinterpret_cast<Win32Handle>(window_), reinterpret_cast<Win32Handle>(icon), notify_);
  const ScopeExit removeIcon([this] {
    icon_->remove();
    icon_.reset();
  });
  bool running = true;
  while (running) {
    while (PeekMessageW(message.data(), nullptr, 0, 0, PM_REMOVE) != 0) DispatchMessageW(message.data());
    Sleep(kTurnMilliseconds);
    for (const auto& command : link_.takeCommands()) {
      running = icon_->apply(command);
      if (!running) break;  // what follows a shutdown has no one to act for
    }
  }
  return true;
}

LRESULT CALLBACK TrayWorker::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kTrayCallbackMessage) return DefWindowProcW(window, message, wParam, lParam);
  // The icon's notification: the mouse message that caused it.
  if (threadWorker != nullptr) {
    if (lParam == WM_LBUTTONUP) threadWorker->link_.report("restore");
    if (lParam == WM_RBUTTONUP) threadWorker->openMenu();
  }
  return 0;
}

void TrayWorker::openMenu() {
  const HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  UINT_PTR chosen = 0;
  try {
    const auto showLabel = stringToWchar(allocator_, icon_->showLabel());
    const auto exitLabel = stringToWchar(allocator_, icon_->exitLabel());
    WinBuffer<POINT> cursor(allocator_, 1);
    AppendMenuW(menu, MF_STRING, kRestoreItem, wide(showLabel.data()));
    AppendMenuW(menu, MF_STRING, kExitItem, wide(exitLabel.data()));
    GetCursorPos(cursor.data());
    // The menu closes on a click elsewhere only when its owner is in front.
    SetForegroundWindow(window_);
    // Blocks until the menu closes; the chosen item's id, or 0.
    chosen = static_cast<UINT_PTR>(TrackPopupMenu(menu, kMenuFlags, cursor[0].x, cursor[0].y, 0, window_, nullptr));
    PostMessageW(window_, WM_NULL, 0, 0);
  } catch (const HeapAllocError&) {
    // No room for the labels: no menu this time.
  }
  DestroyMenu(menu);
  if (chosen == kRestoreItem) link_.report("restore");
  if (chosen == kExitItem) link_.report("exit");
}

}  // namespace

std::int32_t shellNotifyIcon(std::uint32_t message, NotifyIconDataW* data) {
  return Shell_NotifyIconW(message, reinterpret_cast<NOTIFYICONDATAW*>(data));
}

void runTrayWorker(TrayWorkerLink& link, const ShellNotifyIcon& notify) {
  nameThisThread(L"kelvane-tray-worker");
  bool cleanedUp = false;
  try {
    cleanedUp = TrayWorker(link, notify).run();
  } catch (const HeapAllocError&) {
    // No room for the worker's buffers: it ends like a worker without a window.
  }
  if (cleanedUp) link.report("bye");
}

std::shared_ptr<TrayService> createTrayService(EventLoop& loop, ShellNotifyIcon notify) {
  return std::make_shared<WindowsTrayService>(
      loop, [notify = std::move(notify)](TrayWorkerLink& link) { runTrayWorker(link, notify); });
}

}  // namespace dravolin
