// What the test engine (data\app.so) and the test driver agree on.
#pragma once

#include <windows.h>

namespace dravolin::testing_runner {

inline constexpr char kDisplayEvents[] = "kelvane/display_events";
inline constexpr char kInstanceEvents[] = "kelvane/instance_events";

// The class of the engine's view window, the runner's child content.
inline constexpr wchar_t kViewClass[] = L"KelvaneTestView";

// Sent to the view: listen on (lParam kListen) or cancel (kCancel) the channel wParam, like
// the application subscribing or unsubscribing. Answered with kControlDone.
inline constexpr UINT kControlMessage = WM_APP + 1;
inline constexpr WPARAM kDisplayChannel = 0;
inline constexpr WPARAM kInstanceChannel = 1;
inline constexpr LPARAM kListen = 1;
inline constexpr LPARAM kCancel = 0;
inline constexpr LRESULT kControlDone = 0xC0DE;

// Posted by the engine to its view: render a frame.
inline constexpr UINT kFrameMessage = WM_APP + 2;

// A top-level message with this wParam is handled by the engine, which answers kClaimedResult.
inline constexpr WPARAM kClaimedWParam = 0x5EED;
inline constexpr LRESULT kClaimedResult = 0x600D;

}  // namespace dravolin::testing_runner
