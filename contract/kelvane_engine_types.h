// The few Windows types kelvane_engine.h names, for building an engine outside Windows (the
// application library's engine is compiled and driven on Linux by a host that plays the
// runner). Same widths as on 64-bit Windows; a window is an opaque handle, which on other
// systems carries the toolkit's own native window id.
#pragma once

#include <stdint.h>

typedef struct KelvaneNativeWindow* HWND;
typedef unsigned int UINT;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
