// The contract between the runner `kelvane` and the application library it loads from its
// "data" folder. Plain C so that the runner needs nothing of the library's toolkit.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Receives one event of a named channel ("kelvane/instance_events": "activate", "uninstall").
// May be called from any thread; the strings are valid for the duration of the call only.
typedef void (*KelvaneEventSink)(void* sinkContext, const char* channel, const char* event);

// The runner's event channels. The application attaches its sink once it can take events;
// the runner holds back what arrives before that and delivers it on attach. Detach before
// the sink's context goes away: no call reaches the sink after detach returns. Detaching is
// final and tells the runner the instance is ending: it stops accepting launches, a later
// attach is ignored, and a further detach does nothing.
typedef struct KelvaneEventChannels {
  void* runnerContext;
  void (*attach)(void* runnerContext, KelvaneEventSink sink, void* sinkContext);
  void (*detach)(void* runnerContext);
} KelvaneEventChannels;

// The library's entry: runs the application until its window is gone and returns the
// process's exit code. `argv` holds the arguments after the program name.
#define KELVANE_APP_ENTRY_NAME "kelvane_app_run"
typedef int (*KelvaneAppRun)(int argc, char** argv, const KelvaneEventChannels* channels);

#ifdef __cplusplus
}
#endif
