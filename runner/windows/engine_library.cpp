#include "runner/windows/engine_library.h"

#include <filesystem>

namespace dravolin::runner {
namespace {

// One export of the library, or nullptr when it has none of that name.
template <class Fn>
Fn bind(HMODULE library, const char* name) {
  // Through void(*)(), the function pointer type that converts to any other.
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

std::optional<EngineApi> bindAll(HMODULE library) {
  // The macro keeps each export's name and type from drifting apart.
#define KELVANE_BIND(function) bind<decltype(&function)>(library, #function)
  const EngineApi api{
      KELVANE_BIND(kelvane_view_controller_create),
      KELVANE_BIND(kelvane_view_controller_destroy),
      KELVANE_BIND(kelvane_view_controller_get_view_window),
      KELVANE_BIND(kelvane_view_controller_force_redraw),
      KELVANE_BIND(kelvane_view_controller_handle_top_level_message),
      KELVANE_BIND(kelvane_engine_reload_system_fonts),
      KELVANE_BIND(kelvane_engine_resync_output_streams),
      KELVANE_BIND(kelvane_engine_set_next_frame_callback),
      KELVANE_BIND(kelvane_event_channel_create),
      KELVANE_BIND(kelvane_event_channel_destroy),
      KELVANE_BIND(kelvane_event_sink_success),
      KELVANE_BIND(kelvane_event_sink_destroy),
  };
#undef KELVANE_BIND
  const bool complete = api.createViewController != nullptr && api.destroyViewController != nullptr &&
                        api.viewWindow != nullptr && api.forceRedraw != nullptr &&
                        api.handleTopLevelMessage != nullptr && api.reloadSystemFonts != nullptr &&
                        api.resyncOutputStreams != nullptr && api.setNextFrameCallback != nullptr &&
                        api.createEventChannel != nullptr && api.destroyEventChannel != nullptr &&
                        api.sendSuccess != nullptr && api.destroySink != nullptr;
  if (!complete) return std::nullopt;
  return api;
}

}  // namespace

const EngineApi* EngineLibrary::api() {
  if (!tried_) {
    tried_ = true;
    // From here on every library the process loads by name, the engine's and the ones Qt loads
    // later (its plugins and the system DLLs they link), comes from the library's folder (Qt and
    // the C++ run-time sit beside it) or System32: never from the executable's or the current
    // folder or PATH.
    const std::wstring folder = std::filesystem::path(path_).parent_path().wstring();
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_USER_DIRS);
    (void)AddDllDirectory(folder.c_str());
    // Never freed, see the class comment.
    constexpr DWORD kSearch = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;
    if (const HMODULE library = LoadLibraryExW(path_.c_str(), nullptr, kSearch)) api_ = bindAll(library);
  }
  return api_ ? &*api_ : nullptr;
}

}  // namespace dravolin::runner
