#include "features/controls/quick_controls_controller.h"

#include <algorithm>
#include <map>
#include <utility>

#include "features/controls/quick_settings_body.h"
#include "features/monitors/specs/vcp_codes.h"
#include "features/monitors/specs/vcp_spec_builders.h"

namespace dravolin {
namespace {

std::vector<VcpEntryPtr> quickEntries(const VcpSpec& spec) {
  // The sliders keep to whole steps of one, whatever step the model's own entries have.
  std::vector<VcpEntryPtr> entries{continuousEntry(kBrightnessCode, {"Brightness"}, 0, 100, 1),
                                   continuousEntry(kContrastCode, {"Contrast"}, 0, 100, 1)};
  if (auto input = quickInputSourceEntry(spec)) entries.push_back(std::move(input));
  return entries;
}

// The rule codes the card reads itself; the PIP/PBP mode, the gate and image mode are only
// followed (their own views read them).
std::set<int> rulesReadHere(const QuickControlsCodes& codes) {
  std::set<int> read;
  for (const int code : codes.readWhenMissing) {
    if (code != kBrightnessCode && code != kContrastCode) read.insert(code);
  }
  return read;
}

}  // namespace

QuickControlsController::QuickControlsController(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                                                 std::shared_ptr<VcpService> service, Monitor monitor,
                                                 const VcpSpec& spec, std::function<bool()> cardVisible)
    : QuickControlsController(loop, std::move(cache), std::move(service), std::move(monitor), spec,
                              std::move(cardVisible), quickControlsCodes(spec)) {}

QuickControlsController::QuickControlsController(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                                                 std::shared_ptr<VcpService> service, Monitor monitor,
                                                 const VcpSpec& spec, std::function<bool()> cardVisible,
                                                 const QuickControlsCodes& codes)
    : cardVisible_(std::move(cardVisible)),
      rows_(loop, std::move(cache), std::move(service), std::move(monitor), spec,
            {.entries = quickEntries(spec),
             .watchedCodes = codes.watched,
             .readWhenMissing = rulesReadHere(codes),
             .enableState =
                 [&spec, watched = codes.watched](const VcpSpecEntry& entry, const VcpStateView& view) {
                   if (entry.code != kBrightnessCode && entry.code != kContrastCode) return kVcpEntryEnabled;
                   std::map<int, int> values;
                   for (const int code : watched) {
                     if (const auto value = view[code]) values[code] = *value;
                   }
                   const auto state = resolveQuickControlsEnableState(view.monitor(), spec, values);
                   return entry.code == kBrightnessCode ? state.brightness : state.contrast;
                 },
             .priority = [this] { return priority(); },
             .zeroMaximum = VcpReadScheduler::ZeroMaximum::failure}) {
  publish(rows_.state());
  rowsSubscription_ = rows_.subscribe([this](const VcpEntryRowsController::State& rows) { publish(rows); });
}

VcpPriority QuickControlsController::priority() const { return quickSettingsPriority(cardVisible_ && cardVisible_()); }

const VcpRowView* QuickControlsController::row(int code) const {
  const auto& rows = state().rows;
  const auto found = std::find_if(rows.begin(), rows.end(), [code](const VcpRowView& row) { return row.code == code; });
  return found == rows.end() ? nullptr : &*found;
}

void QuickControlsController::onChanged(int code, std::uint32_t value) {
  const auto& entries = rows_.entries();
  for (std::size_t index = 0; index < entries.size(); ++index) {
    if (entries[index]->code == code) rows_.change(index, value);
  }
}

void QuickControlsController::publish(const VcpEntryRowsController::State& rows) {
  SettingRowsState next{.rows = rows.rows, .items = {}, .openGroups = {}};
  for (std::size_t index = 0; index < rows.rows.size(); ++index) {
    next.items.push_back(CategoryItem{.kind = CategoryItemKind::row, .row = index, .title = {}, .group = {},
                                      .heldExpanded = std::nullopt});
  }
  state_.set(std::move(next));
}

}  // namespace dravolin
