// kelvane on Windows: answers the uninstall switch, keeps one running instance per session, and
// hosts the application library from the "data" folder beside the executable in its main window.
#include <windows.h>
// After windows.h:
#include <objbase.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runner/common/uninstall_switch.h"
#include "runner/windows/command_line.h"
#include "runner/windows/console.h"
#include "runner/windows/engine_library.h"
#include "runner/windows/main_window.h"
#include "runner/windows/single_instance.h"

namespace dravolin::runner {
namespace {

constexpr wchar_t kWindowTitle[] = L"kelvane";
constexpr Win32Window::Point kWindowOrigin{10, 10};
constexpr Win32Window::Size kWindowSize{1280, 720};

std::filesystem::path executableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return std::filesystem::path(path).parent_path();
    }
    path.resize(path.size() * 2);  // truncated: try a larger buffer
  }
}

// The main thread's COM apartment, single-threaded, for the lifetime of the object.
class ComApartment {
 public:
  ComApartment() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComApartment() {
    if (initialised_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialised_;
};

void dispatch(const MSG& message) {
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int run() {
  const std::filesystem::path data = executableFolder() / L"data";
  ApplicationDescription description{(data / L"assets").wstring(), (data / L"icudtl.dat").wstring(),
                                     (data / L"app.so").wstring(), {}};
  EngineLibrary engine(description.libraryPath);

  attachConsole(engine);

  const std::vector<std::wstring> arguments = commandLineArguments();
  for (const auto& argument : arguments) description.arguments.push_back(utf8FromUtf16(argument));
  if (std::any_of(description.arguments.begin(), description.arguments.end(),
                  [](const std::string& argument) { return isUninstallSwitch(argument); })) {
    requestUninstall();
    return 0;
  }
  if (!becomeRunningInstance()) return 0;

  const ComApartment com;
  MainWindow window(std::move(description), engine);
  if (!window.create(kWindowTitle, kWindowOrigin, kWindowSize)) return 1;
  window.setQuitOnClose(true);

  MSG message{};
  // GetMessageW answers -1 on a broken call; that ends the loop like the quit message.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(message);

  // The loop ended while the window still exists (someone else posted the quit message):
  // destroy it and let the messages that causes run.
  if (window.handle() != nullptr) {
    window.destroy();
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) dispatch(message);
  }
  return 0;
}

}  // namespace
}  // namespace dravolin::runner

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return dravolin::runner::run(); }
