#pragma once

#include <windows.h>

namespace dravolin {

// Loads a library of the system (dxva2.dll, dwmapi.dll, user32.dll…) from System32 only, so that
// a DLL of the same name beside the executable or in the current folder is never loaded in its
// place. Null when the system has no such library.
//
// Test builds configured with DRAVOLIN_TEST_SYSTEM_DLLS look beside the executable first: that
// is how the wine suites put their test dxva2.dll and dwmapi.dll in front of wine's. The switch
// is compiled in; no build that ships has it.
inline HMODULE loadSystemLibrary(const wchar_t* name) {
#ifdef DRAVOLIN_TEST_SYSTEM_DLLS
  constexpr DWORD kSearch = LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;
#else
  constexpr DWORD kSearch = LOAD_LIBRARY_SEARCH_SYSTEM32;
#endif
  return LoadLibraryExW(name, nullptr, kSearch);
}

}  // namespace dravolin
