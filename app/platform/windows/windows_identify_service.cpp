#include "platform/windows/windows_identify_service.h"

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <system_error>

#include "core/async/background_thread.h"
#include "platform/windows/scope_exit.h"
#include "platform/windows/system_library.h"
#include "platform/windows/win32.h"
#include "platform/windows/win_allocator.h"
#include "platform/windows/window_class_name.h"

namespace dravolin {
namespace {

static_assert(sizeof(WNDCLASSEXW) == 80);

// WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_NOACTIVATE:
// above every window, clicks pass through, no taskbar button, colour-keyed, never activated.
constexpr DWORD kOverlayExStyle = 0x080800A8;
constexpr int kFrameWidth = 8;
// The pen is centred on the outline, so an outline 4 pixels in covers the outermost 8.
// Rectangle draws its right and bottom sides one pixel inside the coordinates it is given,
// hence one less inset there.
constexpr int kOutlineInset = kFrameWidth / 2;
constexpr int kOutlineInsetRightBottom = kOutlineInset - 1;
constexpr COLORREF kFrameColour = 0x3232FF;  // RGB(255, 50, 50)
constexpr COLORREF kSeeThrough = 0;          // black
constexpr std::chrono::milliseconds kShowFor{1500};
constexpr DWORD kRedrawMilliseconds = 33;

// The C run-time's allocator from msvcrt.dll, bound by name once; null where it is missing.
struct CrtAllocator {
  using Allocate = void*(__cdecl*)(std::size_t);
  using Release = void(__cdecl*)(void*);

  Allocate allocate = nullptr;
  Release release = nullptr;
};

const CrtAllocator& msvcrt() {
  static const CrtAllocator bound = [] {
    CrtAllocator crt;
    const HMODULE module = loadSystemLibrary(L"msvcrt.dll");
    if (module == nullptr) return crt;
    const auto address = [module](const char* name) {
      return reinterpret_cast<void (*)()>(GetProcAddress(module, name));
    };
    const auto allocate = address("malloc");
    const auto release = address("free");
    if (allocate != nullptr && release != nullptr) {
      crt.allocate = reinterpret_cast<CrtAllocator::Allocate>(allocate);
      crt.release = reinterpret_cast<CrtAllocator::Release>(release);
    }
    return crt;
  }();
  return bound;
}

void showFrame(const FlashBox& box) {
  const auto& crt = msvcrt();
  if (crt.allocate == nullptr) return;
  const std::string name = timeStampedClassName("KelvaneIdentifyOverlay_");  // ASCII
  auto* className = static_cast<wchar_t*>(crt.allocate((name.size() + 1) * sizeof(wchar_t)));
  if (className == nullptr) return;
  const ScopeExit freeName([&] { crt.release(className); });
  for (std::size_t i = 0; i < name.size(); ++i) className[i] = static_cast<wchar_t>(name[i]);
  className[name.size()] = L'\0';
  const HINSTANCE module = GetModuleHandleW(nullptr);

  Win32 win32;
  WinAllocator allocator(win32);
  const WinBuffer<MSG> message(allocator, 1);

  bool registered = false;
  {
    const WinBuffer<WNDCLASSEXW> windowClass(allocator, 1);  // only for the call
    windowClass[0].cbSize = sizeof(WNDCLASSEXW);
    windowClass[0].lpfnWndProc = &DefWindowProcW;  // the overlay handles no message itself
    windowClass[0].hInstance = module;
    windowClass[0].hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass[0].lpszClassName = className;
    registered = RegisterClassExW(windowClass.data()) != 0;
  }
  if (!registered) return;
  const ScopeExit unregister([&] { UnregisterClassW(className, module); });

  const HWND window = CreateWindowExW(kOverlayExStyle, className, nullptr, WS_POPUP, box.x, box.y, box.width,
                                      box.height, nullptr, nullptr, module, nullptr);
  if (window == nullptr) return;
  const ScopeExit destroy([window] { DestroyWindow(window); });

  SetLayeredWindowAttributes(window, kSeeThrough, 0, LWA_COLORKEY);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);

  const HPEN pen = CreatePen(PS_SOLID, kFrameWidth, kFrameColour);
  const HGDIOBJ hollow = GetStockObject(NULL_BRUSH);
  const HDC dc = GetDC(window);
  HGDIOBJ previousPen = nullptr;
  HGDIOBJ previousBrush = nullptr;
  if (pen != nullptr && dc != nullptr) previousPen = SelectObject(dc, pen);
  if (dc != nullptr) previousBrush = SelectObject(dc, hollow);
  const ScopeExit releaseDrawing([&] {
    if (previousBrush != nullptr) SelectObject(dc, previousBrush);
    if (previousPen != nullptr) SelectObject(dc, previousPen);
    if (pen != nullptr) DeleteObject(pen);
    if (dc != nullptr) ReleaseDC(window, dc);
  });

  // Real time, not counted turns: a slow turn does not make the frame stay longer.
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < kShowFor) {
    if (dc != nullptr) {
      Rectangle(dc, kOutlineInset, kOutlineInset, box.width - kOutlineInsetRightBottom,
                box.height - kOutlineInsetRightBottom);
    }
    while (PeekMessageW(message.data(), window, 0, 0, PM_REMOVE) != 0) {
      TranslateMessage(message.data());
      DispatchMessageW(message.data());
    }
    Sleep(kRedrawMilliseconds);
  }
}

}  // namespace

void flashSync(const FlashBox& box) {
  try {
    showFrame(box);
  } catch (const HeapAllocError&) {
    // No room for the native records: no frame this time.
  }
}

struct WindowsIdentifyService::Pending {
  std::uint64_t nextId = 0;
  std::map<std::uint64_t, Promise<void>> waiting;
};

WindowsIdentifyService::WindowsIdentifyService(EventLoop& loop)
    : loop_(loop), mailbox_(LoopMailbox::create(loop)), pending_(std::make_shared<Pending>()) {}

WindowsIdentifyService::~WindowsIdentifyService() { mailbox_->close(); }

Future<void> WindowsIdentifyService::flash(const Monitor& monitor) {
  const FlashBox box = flashBoxFor(monitor);
  const auto id = pending_->nextId++;
  Promise<void> promise(loop_);
  pending_->waiting.emplace(id, promise);
  try {
    startBackgroundThread([box, id, mailbox = mailbox_, weak = std::weak_ptr(pending_)] {
      flashSync(box);
      mailbox->post([weak, id] {
        const auto pending = weak.lock();
        if (!pending) return;
        const auto done = pending->waiting.extract(id);
        done.mapped().resolve();
      });
    });
  } catch (const std::system_error&) {
    pending_->waiting.erase(id);  // no thread for it: the flash is over at once
    promise.resolve();
  }
  return promise.future();
}

}  // namespace dravolin
