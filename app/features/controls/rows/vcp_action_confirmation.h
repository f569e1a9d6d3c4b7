#pragma once

#include <optional>

#include "features/monitors/specs/home_tab.h"

namespace dravolin {

// The question asked before a write-only action that a user cannot take back.
enum class VcpActionConfirmationKind {
  pixelRefresh,  // the panel is unavailable for minutes
  reset,         // one tab's settings (or the whole OSD) back to defaults
  factoryReset,  // every setting back to factory defaults
};

struct VcpActionConfirmation {
  VcpActionConfirmationKind kind = VcpActionConfirmationKind::reset;
  std::optional<HomeTab> resetTab;  // for a reset: the tab it resets, none for "OSD"
  friend bool operator==(const VcpActionConfirmation&, const VcpActionConfirmation&) = default;
};

// What to ask before writing `value` to `code`; none when the action needs no confirmation
// (the display switch).
std::optional<VcpActionConfirmation> confirmationForAction(int code, int value);

}  // namespace dravolin
