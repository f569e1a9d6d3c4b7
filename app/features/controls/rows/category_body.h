#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "features/monitors/model/monitor.h"
#include "features/monitors/rules/vcp_entry_enable_state.h"
#include "features/monitors/rules/vcp_state_view.h"
#include "features/monitors/specs/home_tab.h"
#include "features/monitors/specs/vcp_spec.h"

// The settings of one home tab for one monitor, as the category card lists them: which values
// decide the locks, each row's lock, and the rows gathered into the picture tab's groups.

namespace dravolin {

// The codes whose values the tab's locks look at. The body follows them but never reads them:
// the rows and the other views of the home screen do.
std::set<int> categoryWatchedCodes(const VcpSpec& spec, HomeTab tab);

// Whether a row of the tab is enabled. The tab's reset is always enabled; while HDR is active,
// the picture tab is locked but for the HDR gate setting; otherwise the dependency rules decide.
VcpEntryEnableState categoryEnableState(HomeTab tab, const VcpSpec& spec, const VcpSpecEntry& entry,
                                        const VcpStateView& view);

// One line of the card's list.
enum class CategoryItemKind {
  row,            // a setting row (`row` is its index among the tab's entries)
  sectionHeader,  // a heading line
  group,          // the header of a collapsible group of the rows that follow it
};

struct CategoryItem {
  CategoryItemKind kind = CategoryItemKind::row;
  std::size_t row = 0;
  std::vector<std::string> title;    // source texts, each localized, joined by " - "
  std::string group;                 // a group's key; for a row, the key of the group it is in
  std::optional<bool> heldExpanded;  // a group held open or closed by a value; none: the user's
  bool framed = false;               // a group drawn as a frame around its rows, and its rows
  friend bool operator==(const CategoryItem&, const CategoryItem&) = default;
};

// The tab's rows in entry order. On the picture tab the red, green and blue gains form the
// "User Color" group, held open while colour temperature reads "User Color" (`watched` has
// 0x14), and the six-axis hue and saturation controls form two groups under a heading.
// On the PIP/PBP tab the display switch is the diagram's swap button rather than a row, and the
// KVM rows close the list in a frame of their own, without a heading.
std::vector<CategoryItem> categoryItems(HomeTab tab, const std::vector<VcpEntryPtr>& entries,
                                        const std::map<int, int>& watched, const std::string& monitorId);

// Whether a group shows its rows: held open by a value, or opened by the user (`openGroups`).
bool categoryGroupOpen(const CategoryItem& group, const std::set<std::string>& openGroups);

// The rows inside groups that do not show them.
std::set<std::size_t> rowsInClosedGroups(const std::vector<CategoryItem>& items, const std::set<std::string>& openGroups);

// The PIP/PBP tab's display switch: its first 0xF6 entry offering at least one option, or null.
VcpEntryPtr pipPbpSwitchEntry(const std::vector<VcpEntryPtr>& entries);

// Whether the PIP/PBP tab warns that the second picture forces the screen to SDR: Windows
// drives the monitor in HDR and PIP or PBP (0xA5 `pipPbpMode`) is on.
bool pipPbpShowsHdrAdvisory(const Monitor& monitor, std::optional<int> pipPbpMode);

}  // namespace dravolin
