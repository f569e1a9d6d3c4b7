#include "features/controls/rows/vcp_action_confirmation.h"

#include "features/monitors/specs/vcp_category_resets.h"
#include "features/monitors/specs/vcp_codes.h"

namespace dravolin {

std::optional<VcpActionConfirmation> confirmationForAction(int code, int value) {
  switch (code) {
    case kPixelRefreshCode: return VcpActionConfirmation{VcpActionConfirmationKind::pixelRefresh, std::nullopt};
    case kVcpResetCode: return VcpActionConfirmation{VcpActionConfirmationKind::reset, resetTabForValue(value)};
    case kFactoryResetCode: return VcpActionConfirmation{VcpActionConfirmationKind::factoryReset, std::nullopt};
    default: return std::nullopt;
  }
}

}  // namespace dravolin
