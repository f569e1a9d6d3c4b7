#include "features/controls/rows/category_body_controller.h"

#include <algorithm>

#include "features/monitors/specs/vcp_categories.h"

namespace dravolin {

CategoryBodyController::CategoryBodyController(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                                               std::shared_ptr<VcpService> service, const Monitor& monitor,
                                               const VcpSpec& spec, HomeTab tab)
    : tab_(tab),
      monitorId_(monitor.id),
      rows_(loop, std::move(cache), std::move(service), monitor, spec,
            {.entries = vcpEntriesForTab(spec, tab),
             .watchedCodes = categoryWatchedCodes(spec, tab),
             .readWhenMissing = {},
             .enableState =
                 [&spec, tab](const VcpSpecEntry& entry, const VcpStateView& view) {
                   return categoryEnableState(tab, spec, entry, view);
                 },
             .priority = [] { return VcpPriority::low; },
             .hiddenRows =
                 [this, entries = vcpEntriesForTab(spec, tab)](const std::map<int, int>& watched) {
                   return rowsInClosedGroups(categoryItems(tab_, entries, watched, monitorId_), openGroups_);
                 }}) {
  publish(rows_.state());
  rowsSubscription_ = rows_.subscribe([this](const VcpEntryRowsController::State& rows) { publish(rows); });
}

bool CategoryBodyController::isOpen(const CategoryItem& group) const { return categoryGroupOpen(group, openGroups_); }

void CategoryBodyController::toggleGroup(const std::string& key) {
  const auto& items = state().items;
  const auto found = std::find_if(items.begin(), items.end(), [&key](const CategoryItem& item) {
    return item.kind == CategoryItemKind::group && item.group == key;
  });
  if (found == items.end() || found->heldExpanded) return;
  if (!openGroups_.erase(key)) openGroups_.insert(key);
  rows_.updateHiddenRows();
  publish(rows_.state());
}

void CategoryBodyController::publish(const VcpEntryRowsController::State& rows) {
  state_.set(SettingRowsState{rows.rows, categoryItems(tab_, rows_.entries(), rows.watched, monitorId_), openGroups_});
}

}  // namespace dravolin
