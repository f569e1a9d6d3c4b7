#include "runner/windows/single_instance.h"

namespace dravolin::runner {
namespace {

// In the session's own namespace: one instance per signed-in user.
constexpr wchar_t kMutexName[] = L"kelvane-single-instance";
constexpr DWORD kUninstallWaitMs = 10000;

}  // namespace

UINT instanceActivateMessage() {
  static const UINT id = RegisterWindowMessageW(L"KELVANE_INSTANCE_ACTIVATE");
  return id;
}

UINT instanceUninstallMessage() {
  static const UINT id = RegisterWindowMessageW(L"KELVANE_INSTANCE_UNINSTALL");
  return id;
}

void requestUninstall() {
  const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, kMutexName);
  if (mutex == nullptr) return;
  // Broadcasts reach hidden top-level windows too, so an instance living in the tray hears it.
  PostMessageW(HWND_BROADCAST, instanceUninstallMessage(), 0, 0);
  // The running instance never releases the mutex: it is abandoned when that process ends,
  // which is the moment this wait is for. A timeout goes unreported.
  const DWORD waited = WaitForSingleObject(mutex, kUninstallWaitMs);
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) ReleaseMutex(mutex);
  CloseHandle(mutex);
}

bool becomeRunningInstance() {
  const HANDLE mutex = CreateMutexW(nullptr, TRUE, kMutexName);
  if (mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
    PostMessageW(HWND_BROADCAST, instanceActivateMessage(), 0, 0);
    CloseHandle(mutex);
    return false;
  }
  // The handle stays open and owned for the whole run; the system abandons the mutex when the
  // process ends, which releases a waiting uninstaller.
  return true;
}

}  // namespace dravolin::runner
