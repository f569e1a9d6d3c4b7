// Drives kelvane.exe from outside for the wine suite (wine-suites/runner.sh):
//   run TIMEOUT_MS EXE [ARG…]   starts EXE with the arguments (\uXXXX in an argument is that
//                               UTF-16 unit, so a lone surrogate can be passed), waits and exits
//                               with its exit code; 124 after killing it at the timeout
//   window                      waits up to 10 s for the runner's window and describes it and
//                               its child content
//   content                     describes the runner window's child content whatever its class
//                               (the application's own view): class, visibility, place and size
//   send MESSAGE[:WPARAM]…      sends each message to the runner's window in turn; MESSAGE is a
//                               number or the name of a registered message
//   engine listen|cancel display|instance
//                               makes the test engine listen on or cancel a channel
//   resize WIDTH HEIGHT         resizes the runner's window, then describes it like window
//   close                       asks the runner's window to close
//   quit                        posts the quit message to the runner's window thread, as
//                               someone other than the window would end the loop
//   hold-mutex MS               owns the single-instance mutex for MS, then exits without
//                               releasing it
//   metadata FILE               prints FILE's version information, icon and manifest
// Exit codes: 0 done, 1 failed (with a line saying why), 2 bad usage.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "contract/runner_window_class.h"
#include "tests/windows/runner/test_engine_protocol.h"

namespace dravolin::testing_runner {
namespace {

constexpr DWORD kSendTimeoutMs = 5000;

std::string utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int units = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), units, result.data(), bytes, nullptr, nullptr);
  return result;
}

int failed(const std::string& why) {
  std::printf("%s\n", why.c_str());
  return 1;
}

HWND runnerWindow() { return FindWindowW(reinterpret_cast<const wchar_t*>(RUNNER_WINDOW_CLASS), nullptr); }

HWND waitForRunnerWindow(DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    if (const HWND window = runnerWindow()) return window;
    if (GetTickCount64() >= deadline) return nullptr;
    Sleep(50);
  }
}

// "\u00e9" and the like become that unit; everything else is kept.
std::wstring unescape(std::wstring_view text) {
  std::wstring result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == L"\\u" && i + 6 <= text.size()) {
      result += static_cast<wchar_t>(std::wcstoul(std::wstring(text.substr(i + 2, 4)).c_str(), nullptr, 16));
      i += 5;
    } else {
      result += text[i];
    }
  }
  return result;
}

// One argument quoted so that CommandLineToArgvW gives it back unchanged.
std::wstring quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
  std::wstring result = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    result.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    result += c;
  }
  result.append(2 * backslashes, L'\\');
  return result + L"\"";
}

int run(const std::vector<std::wstring>& arguments) {
  if (arguments.size() < 2) return 2;
  const DWORD timeoutMs = static_cast<DWORD>(std::wcstoul(arguments[0].c_str(), nullptr, 10));
  std::wstring commandLine = quoted(arguments[1]);
  for (std::size_t i = 2; i < arguments.size(); ++i) commandLine += L" " + quoted(unescape(arguments[i]));

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(arguments[1].c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return failed("cannot start " + utf8(arguments[1]) + ": error " + std::to_string(GetLastError()));
  }
  CloseHandle(process.hThread);
  DWORD exitCode = 124;
  if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &exitCode);
  } else {
    TerminateProcess(process.hProcess, 124);
    std::printf("killed after %lu ms\n", timeoutMs);
  }
  CloseHandle(process.hProcess);
  std::printf("exit %lu\n", exitCode);
  return static_cast<int>(exitCode);
}

std::wstring windowText(HWND window) {
  std::wstring text(256, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring className(HWND window) {
  std::wstring name(256, L'\0');
  name.resize(static_cast<std::size_t>(GetClassNameW(window, name.data(), static_cast<int>(name.size()))));
  return name;
}

int describeWindow() {
  const HWND window = waitForRunnerWindow(10000);
  if (window == nullptr) return failed("no runner window");
  RECT frame{};
  GetWindowRect(window, &frame);
  RECT client{};
  GetClientRect(window, &client);
  std::printf("title %s\n", utf8(windowText(window)).c_str());
  std::printf("visible %d\n", IsWindowVisible(window) ? 1 : 0);
  std::printf("rect %ld %ld %ld %ld\n", frame.left, frame.top, frame.right, frame.bottom);
  std::printf("client %ldx%ld\n", client.right, client.bottom);
  const HWND view = FindWindowExW(window, nullptr, kViewClass, nullptr);
  if (view == nullptr) return failed("no view window inside the runner's window");
  RECT viewFrame{};
  GetClientRect(view, &viewFrame);
  std::printf("view %s %ldx%ld\n", utf8(className(view)).c_str(), viewFrame.right, viewFrame.bottom);
  return 0;
}

UINT messageNumber(const std::wstring& name) {
  if (!name.empty() && name[0] >= L'0' && name[0] <= L'9') {
    return static_cast<UINT>(std::wcstoul(name.c_str(), nullptr, 0));
  }
  return RegisterWindowMessageW(name.c_str());
}

int send(const std::vector<std::wstring>& specs) {
  const HWND window = runnerWindow();
  if (window == nullptr) return failed("no runner window");
  for (const auto& spec : specs) {
    const auto colon = spec.find(L':');
    const UINT message = messageNumber(spec.substr(0, colon));
    const WPARAM wParam = colon == std::wstring::npos ? 0 : std::wcstoull(spec.c_str() + colon + 1, nullptr, 0);
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, message, wParam, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result) == 0) {
      return failed("sending " + utf8(spec) + " failed");
    }
    std::printf("%s -> %llu\n", utf8(spec).c_str(), static_cast<unsigned long long>(result));
  }
  return 0;
}

int engine(const std::vector<std::wstring>& arguments) {
  if (arguments.size() != 2) return 2;
  const LPARAM action = arguments[0] == L"listen" ? kListen : kCancel;
  const WPARAM channel = arguments[1] == L"instance" ? kInstanceChannel : kDisplayChannel;
  const HWND window = runnerWindow();
  const HWND view = window != nullptr ? FindWindowExW(window, nullptr, kViewClass, nullptr) : nullptr;
  if (view == nullptr) return failed("no view window");
  DWORD_PTR result = 0;
  if (SendMessageTimeoutW(view, kControlMessage, channel, action, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result) == 0 ||
      result != static_cast<DWORD_PTR>(kControlDone)) {
    return failed("the engine did not take the request");
  }
  return 0;
}

int resize(const std::vector<std::wstring>& arguments) {
  if (arguments.size() != 2) return 2;
  const HWND window = runnerWindow();
  if (window == nullptr) return failed("no runner window");
  const int width = static_cast<int>(std::wcstol(arguments[0].c_str(), nullptr, 10));
  const int height = static_cast<int>(std::wcstol(arguments[1].c_str(), nullptr, 10));
  if (!SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)) {
    return failed("cannot resize the runner's window");
  }
  return describeWindow();
}

int quit() {
  const HWND window = runnerWindow();
  if (window == nullptr) return failed("no runner window");
  if (!PostThreadMessageW(GetWindowThreadProcessId(window, nullptr), WM_QUIT, 0, 0)) return failed("cannot post");
  return 0;
}

int describeContent() {
  const HWND window = waitForRunnerWindow(10000);
  if (window == nullptr) return failed("no runner window");
  const HWND view = FindWindowExW(window, nullptr, nullptr, nullptr);
  if (view == nullptr) return failed("no child window inside the runner's window");
  RECT frame{};
  GetWindowRect(view, &frame);
  MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&frame), 2);
  std::printf("content %s visible %d at %ld %ld size %ldx%ld\n", utf8(className(view)).c_str(),
              IsWindowVisible(view) ? 1 : 0, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
  return 0;
}

int closeWindow() {
  const HWND window = runnerWindow();
  if (window == nullptr) return failed("no runner window");
  PostMessageW(window, WM_CLOSE, 0, 0);
  return 0;
}

int holdMutex(const std::vector<std::wstring>& arguments) {
  if (arguments.size() != 1) return 2;
  const HANDLE mutex = CreateMutexW(nullptr, TRUE, L"kelvane-single-instance");
  if (mutex == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) return failed("the mutex is not ours");
  std::printf("holding\n");
  std::fflush(stdout);
  Sleep(static_cast<DWORD>(std::wcstoul(arguments[0].c_str(), nullptr, 10)));
  // Ends owning it: the system abandons the mutex.
  ExitProcess(0);
}

void printVersion(const char* label, DWORD high, DWORD low) {
  std::printf("%s %lu.%lu.%lu.%lu\n", label, high >> 16, high & 0xFFFFU, low >> 16, low & 0xFFFFU);
}

int metadata(const std::vector<std::wstring>& arguments) {
  if (arguments.size() != 1) return 2;
  const wchar_t* file = arguments[0].c_str();
  DWORD ignored = 0;
  std::vector<std::byte> info(GetFileVersionInfoSizeW(file, &ignored));
  if (info.empty() || !GetFileVersionInfoW(file, 0, static_cast<DWORD>(info.size()), info.data())) {
    return failed("no version information");
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed != nullptr) {
    printVersion("file version", fixed->dwFileVersionMS, fixed->dwFileVersionLS);
    printVersion("product version", fixed->dwProductVersionMS, fixed->dwProductVersionLS);
  }
  for (const wchar_t* name : {L"CompanyName", L"ProductName", L"FileDescription", L"InternalName", L"OriginalFilename",
                              L"FileVersion", L"ProductVersion"}) {
    wchar_t* value = nullptr;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
    if (VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) && value != nullptr) {
      std::printf("%s=%s\n", utf8(name).c_str(), utf8(value).c_str());
    }
  }

  const HMODULE module = LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return failed("cannot open the resources");
  if (const HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14))) {  // RT_GROUP_ICON
    // The group starts with three 16-bit fields; the third is the number of images.
    const auto* header = static_cast<const WORD*>(LockResource(LoadResource(module, group)));
    std::printf("icon 101 with %u images\n", header != nullptr ? header[2] : 0U);
  }
  if (const HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {  // RT_MANIFEST
    const auto* text = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
    std::string flat(text, SizeofResource(module, manifest));
    for (char& c : flat) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    std::printf("manifest %s\n", flat.c_str());
  }
  FreeLibrary(module);
  return 0;
}

int drive(const std::vector<std::wstring>& arguments) {
  if (arguments.empty()) return 2;
  const std::wstring& command = arguments[0];
  const std::vector<std::wstring> rest(arguments.begin() + 1, arguments.end());
  if (command == L"run") return run(rest);
  if (command == L"window") return describeWindow();
  if (command == L"content") return describeContent();
  if (command == L"send") return send(rest);
  if (command == L"engine") return engine(rest);
  if (command == L"resize") return resize(rest);
  if (command == L"close") return closeWindow();
  if (command == L"quit") return quit();
  if (command == L"hold-mutex") return holdMutex(rest);
  if (command == L"metadata") return metadata(rest);
  return 2;
}

}  // namespace
}  // namespace dravolin::testing_runner

int wmain(int argc, wchar_t** argv) {
  // Window geometry in physical pixels, as the runner (per-monitor aware) sees it.
  SetProcessDPIAware();
  std::vector<std::wstring> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  const int status = dravolin::testing_runner::drive(arguments);
  if (status == 2) std::printf("usage: see the head of runner_driver.cpp\n");
  std::fflush(stdout);
  return status;
}
