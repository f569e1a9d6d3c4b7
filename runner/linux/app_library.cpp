#include "runner/linux/app_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace dravolin::runner {
namespace {

std::string loaderError() {
  const char* error = ::dlerror();
  return error != nullptr ? error : "unknown error";
}

}  // namespace

std::filesystem::path executableFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

KelvaneAppRun loadAppEntry(const std::filesystem::path& library) {
  // RTLD_NOW: a missing symbol fails here with a message rather than later in the middle of a run.
  void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw std::runtime_error("cannot load " + library.string() + ": " + loaderError());
  ::dlerror();
  void* entry = ::dlsym(handle, KELVANE_APP_ENTRY_NAME);
  if (entry == nullptr) {
    const std::string message = "cannot find " + std::string(KELVANE_APP_ENTRY_NAME) + " in " + library.string() + ": " + loaderError();
    ::dlclose(handle);
    throw std::runtime_error(message);
  }
  // POSIX guarantees that a dlsym() result converts to a function pointer.
  return reinterpret_cast<KelvaneAppRun>(entry);
}

}  // namespace dravolin::runner
