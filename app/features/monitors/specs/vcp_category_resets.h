#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string_view>

#include "features/monitors/specs/home_tab.h"
#include "features/monitors/specs/vcp_codes.h"

namespace dravolin {

// A tab's "Reset" action: writing `value` to 0x42 resets the tab's settings, after which the
// monitor needs `delay` before they are read again.
struct VcpCategoryReset {
  HomeTab tab = HomeTab::gaming;
  std::string_view category;  // as in "Reset Gaming"
  std::chrono::milliseconds delay{0};
  int value = 0;
};


// The system tab has none: its reset is the factory reset (0x04) of the model tables.
inline constexpr std::array<VcpCategoryReset, 4> kVcpCategoryResets{{
    {.tab = HomeTab::gaming, .category = "Gaming", .delay = std::chrono::milliseconds{4000}, .value = 5},
    {.tab = HomeTab::picture, .category = "Picture", .delay = std::chrono::milliseconds{4000}, .value = 1},
    {.tab = HomeTab::pipPbp, .category = "PIP/PBP", .delay = std::chrono::milliseconds{2000}, .value = 2},
    {.tab = HomeTab::oledCare, .category = "OLED Care", .delay = std::chrono::milliseconds{4000}, .value = 3},
}};

// The reset record of `tab`, or null.
const VcpCategoryReset* categoryResetForTab(HomeTab tab);

// The tab whose reset writes `value`, or none (the confirmation then names the category "OSD").
std::optional<HomeTab> resetTabForValue(int value);

}  // namespace dravolin
