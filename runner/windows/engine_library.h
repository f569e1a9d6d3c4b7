#pragma once

#include <optional>
#include <string>
#include <utility>

#include "contract/kelvane_engine.h"

namespace dravolin::runner {

// The functions of kelvane_engine.h, bound from the loaded application library.
struct EngineApi {
  decltype(&kelvane_view_controller_create) createViewController;
  decltype(&kelvane_view_controller_destroy) destroyViewController;
  decltype(&kelvane_view_controller_get_view_window) viewWindow;
  decltype(&kelvane_view_controller_force_redraw) forceRedraw;
  decltype(&kelvane_view_controller_handle_top_level_message) handleTopLevelMessage;
  decltype(&kelvane_engine_reload_system_fonts) reloadSystemFonts;
  decltype(&kelvane_engine_resync_output_streams) resyncOutputStreams;
  decltype(&kelvane_engine_set_next_frame_callback) setNextFrameCallback;
  decltype(&kelvane_event_channel_create) createEventChannel;
  decltype(&kelvane_event_channel_destroy) destroyEventChannel;
  decltype(&kelvane_event_sink_success) sendSuccess;
  decltype(&kelvane_event_sink_destroy) destroySink;
};

// The application library at `path`, loaded on the first call of api(). It stays loaded until
// the process ends: the engine's threads and static objects may outlive its last call.
class EngineLibrary {
 public:
  explicit EngineLibrary(std::wstring path) : path_(std::move(path)) {}
  EngineLibrary(const EngineLibrary&) = delete;
  EngineLibrary& operator=(const EngineLibrary&) = delete;

  // The bound functions, or nullptr when the library cannot be loaded or lacks one of them.
  // Loading is tried once.
  const EngineApi* api();

 private:
  std::wstring path_;
  bool tried_ = false;
  std::optional<EngineApi> api_;
};

}  // namespace dravolin::runner
