#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "features/controls/rows/category_body.h"
#include "features/controls/rows/setting_rows.h"
#include "features/controls/rows/vcp_entry_rows_controller.h"

namespace dravolin {

// The body of one home tab's card for one monitor: the tab's rows with their live locks, laid
// out in groups, and which of the user's groups are open. Rows are read at low priority, those
// of a closed group once it opens, so the rows in view fill in first.
class CategoryBodyController final : public SettingRows {
 public:
  // `spec` must outlive the controller (model tables live for the whole run).
  CategoryBodyController(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                         std::shared_ptr<VcpService> service, const Monitor& monitor, const VcpSpec& spec,
                         HomeTab tab);

  [[nodiscard]] HomeTab tab() const { return tab_; }
  [[nodiscard]] const SettingRowsState& state() const override { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const SettingRowsState&)> listener) override {
    return state_.subscribe(std::move(listener));
  }
  [[nodiscard]] VcpEntryRowsController& rows() override { return rows_; }
  [[nodiscard]] const VcpEntryRowsController& rows() const override { return rows_; }
  [[nodiscard]] bool isOpen(const CategoryItem& group) const override;
  void toggleGroup(const std::string& key) override;

 private:
  void publish(const VcpEntryRowsController::State& rows);

  HomeTab tab_;
  std::string monitorId_;
  std::set<std::string> openGroups_;  // before the rows, which ask for it as they start
  VcpEntryRowsController rows_;
  Observable<SettingRowsState> state_;
  Subscription rowsSubscription_;
};

}  // namespace dravolin
