#include "features/monitors/specs/vcp_category_resets.h"

namespace dravolin {

const VcpCategoryReset* categoryResetForTab(HomeTab tab) {
  for (const VcpCategoryReset& reset : kVcpCategoryResets) {
    if (reset.tab == tab) return &reset;
  }
  return nullptr;
}

std::optional<HomeTab> resetTabForValue(int value) {
  for (const VcpCategoryReset& reset : kVcpCategoryResets) {
    if (reset.value == value) return reset.tab;
  }
  return std::nullopt;
}

}  // namespace dravolin
