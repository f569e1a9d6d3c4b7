// A dwmapi.dll for the runner's wine suite, laid beside kelvane.exe: it records every
// DwmSetWindowAttribute call as "dwm attribute A = V" in the test engine's log
// (KELVANE_TEST_ENGINE_LOG), so the suite sees which title-bar theme the runner asked for.
// Wine's own dwmapi accepts the call and does nothing visible.
#include <windows.h>

#include <cstdio>
#include <cwchar>

extern "C" __declspec(dllexport) HRESULT WINAPI DwmSetWindowAttribute(HWND, DWORD attribute, LPCVOID value,
                                                                       DWORD size) {
  const wchar_t* path = _wgetenv(L"KELVANE_TEST_ENGINE_LOG");
  if (path != nullptr && *path != L'\0') {
    if (FILE* log = _wfopen(path, L"ab")) {
      long number = -1;
      if (value != nullptr && size == sizeof(BOOL)) number = *static_cast<const BOOL*>(value);
      std::fprintf(log, "dwm attribute %lu = %ld\n", attribute, number);
      std::fclose(log);
    }
  }
  return S_OK;
}
