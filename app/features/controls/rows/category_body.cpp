#include "features/controls/rows/category_body.h"

#include <algorithm>
#include <array>

#include "features/monitors/specs/image_mode_delay.h"
#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_category_resets.h"
#include "features/monitors/specs/vcp_codes.h"

namespace dravolin {
namespace {

constexpr int kDefaultHdrGateCode = 0x2E;
constexpr const char* kHdrLocksPictureRule = "hdr_locks_picture";

constexpr std::array kUserColorCodes{0x16, 0x18, 0x1A};
constexpr std::array kSixAxisHueCodes{0x9B, 0x9D, 0x9F, 0x9E, 0xA0, 0x9C};
constexpr std::array kSixAxisSaturationCodes{0x59, 0x5B, 0x5D, 0x5C, 0x5E, 0x5A};

template <std::size_t N>
bool isOneOf(const std::array<int, N>& codes, int code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

CategoryItem rowItem(std::size_t row, const std::string& group) {
  CategoryItem item;
  item.row = row;
  item.group = group;
  return item;
}

// Rows collected for a group until the run of its codes ends.
class GroupedList {
 public:
  GroupedList(const std::map<int, int>& watched, const std::string& monitorId)
      : watched_(watched), monitorId_(monitorId) {}

  void add(HomeTab tab, std::size_t row, int code) {
    if (tab == HomeTab::picture && isOneOf(kUserColorCodes, code)) {
      flushSixAxis();
      userColor_.push_back(row);
    } else if (tab == HomeTab::picture && isOneOf(kSixAxisHueCodes, code)) {
      flushUserColor();
      hue_.push_back(row);
    } else if (tab == HomeTab::picture && isOneOf(kSixAxisSaturationCodes, code)) {
      flushUserColor();
      saturation_.push_back(row);
    } else {
      flushUserColor();
      flushSixAxis();
      items_.push_back(rowItem(row, ""));
    }
  }

  std::vector<CategoryItem> finish() {
    flushUserColor();
    flushSixAxis();
    return std::move(items_);
  }

 private:
  void addGroup(std::vector<std::string> title, const std::string& key, std::optional<bool> held,
                std::vector<std::size_t>& rows) {
    CategoryItem group;
    group.kind = CategoryItemKind::group;
    group.title = std::move(title);
    group.group = key;
    group.heldExpanded = held;
    items_.push_back(std::move(group));
    for (const auto row : rows) items_.push_back(rowItem(row, key));
    rows.clear();
  }

  void flushUserColor() {
    if (userColor_.empty()) return;
    const auto temperature = watched_.find(kColorTemperatureCode);
    const bool userColor = temperature != watched_.end() && temperature->second == kUserColorTemperature;
    addGroup({"User Color"}, "user-color-" + monitorId_, userColor, userColor_);
  }

  void flushSixAxis() {
    if (hue_.empty() && saturation_.empty()) return;
    CategoryItem header;
    header.kind = CategoryItemKind::sectionHeader;
    header.title = {"6-axis Color"};
    items_.push_back(std::move(header));
    if (!hue_.empty()) addGroup({"6-axis Color", "Hue"}, "six-axis-hue-" + monitorId_, std::nullopt, hue_);
    if (!saturation_.empty()) {
      addGroup({"6-axis Color", "Saturation"}, "six-axis-sat-" + monitorId_, std::nullopt, saturation_);
    }
  }

  const std::map<int, int>& watched_;
  const std::string& monitorId_;
  std::vector<CategoryItem> items_;
  std::vector<std::size_t> userColor_;
  std::vector<std::size_t> hue_;
  std::vector<std::size_t> saturation_;
};

}  // namespace

std::set<int> categoryWatchedCodes(const VcpSpec& spec, HomeTab tab) {
  std::set<int> codes{kVcpImageModeCode};
  if (specSupportsPipPbp(spec)) codes.insert(kPipPbpModeCode);
  if (spec.traits.hdrGate) codes.insert(spec.traits.hdrGate->code);
  switch (tab) {
    case HomeTab::picture: codes.insert({kColorTemperatureCode, 0x24, kColorSpaceCode, kMprtCode, kDcrCode}); break;
    case HomeTab::gaming: codes.insert({0xF4, 0xF0, 0xF1, kColorSpaceCode, kMprtCode, 0x85, 0x2F, 0xF8}); break;
    case HomeTab::system: codes.insert(kInputSelectCode); break;
    case HomeTab::pipPbp: codes.insert(0xEA); break;
    case HomeTab::oledCare: break;
  }
  return codes;
}

VcpEntryEnableState categoryEnableState(HomeTab tab, const VcpSpec& spec, const VcpSpecEntry& entry,
                                        const VcpStateView& view) {
  if (entry.code == kVcpResetCode) return kVcpEntryEnabled;
  if (tab == HomeTab::picture && view.hdrEnabled()) {
    const int gate = spec.traits.hdrGate ? spec.traits.hdrGate->code : kDefaultHdrGateCode;
    if (entry.code != gate) return {false, kHdrActiveReason, kHdrLocksPictureRule};
  }
  return resolveEntryEnableState(entry, view);
}

std::vector<CategoryItem> categoryItems(HomeTab tab, const std::vector<VcpEntryPtr>& entries,
                                        const std::map<int, int>& watched, const std::string& monitorId) {
  GroupedList list(watched, monitorId);
  std::vector<std::size_t> kvmRows;
  for (std::size_t row = 0; row < entries.size(); ++row) {
    const int code = entries[row]->code;
    if (tab == HomeTab::pipPbp && code == kDisplaySwitchCode) continue;
    if (tab == HomeTab::pipPbp && code == kKvmCode) {
      kvmRows.push_back(row);
      continue;
    }
    list.add(tab, row, code);
  }
  auto items = list.finish();
  if (kvmRows.empty()) return items;
  const std::string key = "kvm-" + monitorId;
  CategoryItem frame;
  frame.kind = CategoryItemKind::group;
  frame.group = key;
  frame.heldExpanded = true;
  frame.framed = true;
  items.push_back(std::move(frame));
  for (const auto row : kvmRows) {
    auto item = rowItem(row, key);
    item.framed = true;
    items.push_back(std::move(item));
  }
  return items;
}

bool categoryGroupOpen(const CategoryItem& group, const std::set<std::string>& openGroups) {
  return group.heldExpanded.value_or(openGroups.count(group.group) != 0);
}

std::set<std::size_t> rowsInClosedGroups(const std::vector<CategoryItem>& items, const std::set<std::string>& openGroups) {
  std::set<std::string> closed;
  std::set<std::size_t> rows;
  for (const auto& item : items) {
    if (item.kind == CategoryItemKind::group && !categoryGroupOpen(item, openGroups)) closed.insert(item.group);
    if (item.kind == CategoryItemKind::row && closed.count(item.group) != 0) rows.insert(item.row);
  }
  return rows;
}

VcpEntryPtr pipPbpSwitchEntry(const std::vector<VcpEntryPtr>& entries) {
  for (const auto& entry : entries) {
    const auto* choices = vcpEntryAs<NonContinuousVcpEntry>(*entry);
    if (entry->code == kDisplaySwitchCode && choices != nullptr && !choices->options.empty()) return entry;
  }
  return nullptr;
}

bool pipPbpShowsHdrAdvisory(const Monitor& monitor, std::optional<int> pipPbpMode) {
  return monitor.hdrEnabled && (pipPbpMode == kPipPbpModePip || pipPbpMode == kPipPbpModePbp);
}

}  // namespace dravolin
