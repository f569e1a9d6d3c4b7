// The contract between the Windows runner kelvane.exe and the application library it loads
// from data\app.so beside it (a DLL; the file name is the product's). The library exports
// every function below under its own name; the runner binds them with GetProcAddress and
// treats a library that lacks any of them like a missing one. Plain C, so the runner needs
// nothing of the toolkit behind the library.
//
// Every call in either direction happens on the runner's main thread, the one that runs the
// message loop. Strings are UTF-8 unless typed wchar_t.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include "contract/kelvane_engine_types.h"
#endif

#ifdef __cplusplus
extern "C" {
#endif

#ifdef KELVANE_ENGINE_IMPLEMENTATION
#define KELVANE_ENGINE_EXPORT __declspec(dllexport)
#else
#define KELVANE_ENGINE_EXPORT
#endif

// What the runner tells the library about the application: absolute paths inside the "data"
// folder beside kelvane.exe, and the command-line arguments after the program name (an
// argument that is not valid UTF-16 arrives empty). All of it is valid during
// kelvane_view_controller_create only; the library copies what it keeps.
typedef struct KelvaneEngineProject {
  const wchar_t* assetsPath;      // the application's assets folder
  const wchar_t* icuDataPath;     // the ICU data file
  const wchar_t* libraryPath;     // the application library itself
  int argumentCount;
  const char* const* arguments;
} KelvaneEngineProject;

// The engine with its one view. Owned by the runner once created.
typedef struct KelvaneViewController KelvaneViewController;
// A named event channel to the application. Owned by the runner once created.
typedef struct KelvaneEventChannel KelvaneEventChannel;
// The handle for pushing events to the application's one listener on a channel. Handed to the
// runner when the application starts listening; owned by the runner from then on.
typedef struct KelvaneEventSink KelvaneEventSink;

// The runner's side of a channel. The application starts listening with a "listen" call and
// stops with a "cancel" call; the engine calls the matching function and answers the
// application with success (the runner never refuses either).
typedef struct KelvaneStreamHandler {
  void* userData;
  // A new listener: the runner keeps `sink` (destroying any sink it held) and sends through it.
  void (*onListen)(void* userData, KelvaneEventSink* sink);
  // The listener is gone: the runner destroys the sink it held and drops later events.
  void (*onCancel)(void* userData);
} KelvaneStreamHandler;

typedef void (*KelvaneNextFrameCallback)(void* userData);

// Starts the engine with `project` and creates its view, `width` × `height` physical pixels.
// Returns NULL when the engine cannot start.
KELVANE_ENGINE_EXPORT KelvaneViewController* kelvane_view_controller_create(int width, int height,
                                                                           const KelvaneEngineProject* project);

// Shuts the engine down and destroys the view window. The runner destroys its channels and
// sinks first.
KELVANE_ENGINE_EXPORT void kelvane_view_controller_destroy(KelvaneViewController* controller);

// The view's window, or NULL when the engine has no view. It is created as a child window
// (parented to the system's message-only window); the runner reparents it into its main
// window, keeps it sized to the client area and gives it the focus.
KELVANE_ENGINE_EXPORT HWND kelvane_view_controller_get_view_window(KelvaneViewController* controller);

// Asks the view to render a new frame even though nothing changed.
KELVANE_ENGINE_EXPORT void kelvane_view_controller_force_redraw(KelvaneViewController* controller);

// Offers a message of the top-level window to the engine before the runner handles it.
// Returns nonzero when the engine handled it; `*result` then holds the window procedure's
// result and the runner does nothing more with the message.
KELVANE_ENGINE_EXPORT int kelvane_view_controller_handle_top_level_message(KelvaneViewController* controller,
                                                                          HWND window, UINT message,
                                                                          WPARAM wParam, LPARAM lParam,
                                                                          LRESULT* result);

// The installed fonts changed (WM_FONTCHANGE).
KELVANE_ENGINE_EXPORT void kelvane_engine_reload_system_fonts(KelvaneViewController* controller);

// The runner has just given the process a new console and reopened its standard output and
// error on it; a library with a C run-time of its own reopens its streams too. May be called
// before any view controller exists.
KELVANE_ENGINE_EXPORT void kelvane_engine_resync_output_streams(void);

// Calls `callback` once, after the next frame has been rendered. A later request replaces an
// earlier one that has not run yet.
KELVANE_ENGINE_EXPORT void kelvane_engine_set_next_frame_callback(KelvaneViewController* controller,
                                                                  KelvaneNextFrameCallback callback,
                                                                  void* userData);

// Creates the channel `name` with the runner's handler (copied; its userData must stay valid
// until the channel is destroyed). Returns NULL when the channel cannot be created.
KELVANE_ENGINE_EXPORT KelvaneEventChannel* kelvane_event_channel_create(KelvaneViewController* controller,
                                                                        const char* name,
                                                                        const KelvaneStreamHandler* handler);

// Destroys a channel; its handler is not called again. The runner destroys the channel's sink
// first.
KELVANE_ENGINE_EXPORT void kelvane_event_channel_destroy(KelvaneEventChannel* channel);

// Delivers `event` to the listener as a success event whose value is that string, encoded with
// the engine's standard method codec.
KELVANE_ENGINE_EXPORT void kelvane_event_sink_success(KelvaneEventSink* sink, const char* event);

// Destroys a sink the runner no longer needs.
KELVANE_ENGINE_EXPORT void kelvane_event_sink_destroy(KelvaneEventSink* sink);

#ifdef __cplusplus
}
#endif
