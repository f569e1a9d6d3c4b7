#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "features/controls/rows/category_body.h"
#include "features/controls/rows/vcp_entry_rows_controller.h"

namespace dravolin {

// The body of one home tab's card for one monitor: the tab's rows with their live locks, laid
// out in groups, and which of the user's groups are open. Rows are read at low priority.
class CategoryBodyController {
 public:
  struct State {
    std::vector<VcpRowView> rows;
    std::vector<CategoryItem> items;
    std::set<std::string> openGroups;  // groups the user opened (held groups ignore this)
    friend bool operator==(const State&, const State&) = default;
  };

  // `spec` must outlive the controller (model tables live for the whole run).
  CategoryBodyController(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                         std::shared_ptr<VcpService> service, const Monitor& monitor, const VcpSpec& spec,
                         HomeTab tab);

  [[nodiscard]] HomeTab tab() const { return tab_; }
  [[nodiscard]] const State& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const State&)> listener) {
    return state_.subscribe(std::move(listener));
  }
  [[nodiscard]] VcpEntryRowsController& rows() { return rows_; }

  // Whether the group with `key` shows its rows.
  [[nodiscard]] bool isOpen(const CategoryItem& group) const;
  // Opens or closes a group the user may toggle; a held group ignores it.
  void toggleGroup(const std::string& key);

 private:
  void publish(const VcpEntryRowsController::State& rows);

  HomeTab tab_;
  std::string monitorId_;
  VcpEntryRowsController rows_;
  std::set<std::string> openGroups_;
  Observable<State> state_;
  Subscription rowsSubscription_;
};

}  // namespace dravolin
