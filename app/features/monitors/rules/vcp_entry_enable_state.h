#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "features/monitors/rules/vcp_state_view.h"
#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {

// Whether a control is enabled; when it is not, the rule that locked it and that rule's reason
// (a localization key).
struct VcpEntryEnableState {
  bool enabled = true;
  std::optional<std::string> reason;
  std::optional<std::string> ruleId;
  friend bool operator==(const VcpEntryEnableState&, const VcpEntryEnableState&) = default;
};

inline const VcpEntryEnableState kVcpEntryEnabled{};

// The lock of the settings that HDR output decides (a localization key).
inline constexpr const char* kHdrActiveReason = "vcpReasonHdrActive";

// The first rule, in list order, that targets the entry and whose condition is false decides;
// rules whose condition is true or undecided let the entry through.
VcpEntryEnableState resolveEntryEnableState(const VcpSpecEntry& entry, const VcpStateView& view);

// The same for sub-field `subFieldId` of the composite entry with `code`.
VcpEntryEnableState resolveSubFieldEnableState(int code, const VcpStateView& view, std::string_view subFieldId);

}  // namespace dravolin
