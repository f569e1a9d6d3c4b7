#pragma once

#include <windows.h>

#include "app/platform/windows/system_library.h"

namespace dravolin::runner {

// The function `name` of the system library `library` (loaded from System32), or nullptr when
// the library or the function is missing (older or stripped-down systems). The library stays
// loaded.
template <class Fn>
Fn systemFunction(const wchar_t* library, const char* name) {
  const HMODULE module = loadSystemLibrary(library);
  if (module == nullptr) return nullptr;
  // Through void(*)(), the function pointer type that converts to any other.
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace dravolin::runner
