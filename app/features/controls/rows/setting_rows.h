#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/state/observable.h"
#include "features/controls/rows/category_body.h"
#include "features/controls/rows/vcp_entry_rows_controller.h"

namespace dravolin {

// Setting rows laid out for a screen: the rows, and the lines they are shown in (rows,
// headings and group headers).
struct SettingRowsState {
  std::vector<VcpRowView> rows;
  std::vector<CategoryItem> items;
  std::set<std::string> openGroups;  // groups the user opened (held groups ignore this)
  friend bool operator==(const SettingRowsState&, const SettingRowsState&) = default;
};

// A screen's list of setting rows for one monitor: a tab's card, or the quick settings card.
class SettingRows {
 public:
  virtual ~SettingRows() = default;

  [[nodiscard]] virtual const SettingRowsState& state() const = 0;
  [[nodiscard]] virtual Subscription subscribe(std::function<void(const SettingRowsState&)> listener) = 0;
  [[nodiscard]] virtual VcpEntryRowsController& rows() = 0;
  [[nodiscard]] virtual const VcpEntryRowsController& rows() const = 0;

  // Whether a group shows its rows.
  [[nodiscard]] virtual bool isOpen(const CategoryItem& group) const = 0;
  // Opens or closes a group the user may toggle; a held group ignores it.
  virtual void toggleGroup(const std::string& key) = 0;
};

}  // namespace dravolin
