#pragma once

#include <optional>
#include <set>
#include <vector>

#include "features/monitors/specs/home_tab.h"
#include "features/monitors/specs/vcp_spec.h"

// Which settings of a model table belong to which home tab. 0x42 (reset), 0xDC (image mode)
// and 0x60 (input select) are in no tab; they have their own controls.

namespace dravolin {

// The codes of `tab`, the same for every model.
const std::set<int>& vcpCodesForTab(HomeTab tab);

// The tab whose codes contain `code`, or none.
std::optional<HomeTab> homeTabForCode(int code);

// The entries of `spec` in `tab`, in the model's order, followed by the tab's reset
// action when the model's 0x42 offers it. An empty list means the tab is not offered.
std::vector<VcpEntryPtr> vcpEntriesForTab(const VcpSpec& spec, HomeTab tab);

bool specSupportsPipPbp(const VcpSpec& spec);  // has 0xA5
bool specSupportsKvm(const VcpSpec& spec);     // has 0x21
// The model's first 0x42 option list has `value`.
bool specSupportsResetValue(const VcpSpec& spec, int value);

}  // namespace dravolin
