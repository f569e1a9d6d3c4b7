#include "features/profiles/profile_apply_order.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "features/home/image_mode/image_mode_presets.h"
#include "features/monitors/rules/vcp_dependency_rules.h"
#include "features/monitors/rules/vcp_state_view.h"
#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_codes.h"
#include "features/monitors/specs/vcp_write_side_effects.h"

namespace dravolin {
namespace {

// A state view over the profile's values that notes every code it is asked for: what a
// condition asks for is what it depends on.
class RecordingView {
 public:
  RecordingView(const Monitor& monitor, const std::map<int, int>& values, const VcpSpecTraits& traits)
      : view_(monitor, [this, &values](int code) -> std::optional<int> {
          asked_.insert(code);
          const auto found = values.find(code);
          return found != values.end() ? std::optional<int>(found->second) : std::nullopt;
        }, traits) {}

  const VcpStateView& view() const { return view_; }
  std::set<int> take() { return std::exchange(asked_, {}); }

 private:
  std::set<int> asked_;
  VcpStateView view_;
};

bool targetsEntry(const VcpDependencyRule& rule, int code) {
  const auto key = entryTargetKey(code);
  return std::any_of(rule.targets.begin(), rule.targets.end(), [&](const std::string& target) {
    return target == key || target.starts_with(key + ".");
  });
}

// governors[code]: the codes that must be in place before `code` is written.
using Governors = std::map<int, std::set<int>>;

void addRuleGovernors(Governors& governors, RecordingView& recording, int code) {
  for (const auto& rule : kVcpDependencyRules()) {
    if (!targetsEntry(rule, code)) continue;
    (void)rule.condition->evaluate(recording.view());
    governors[code].merge(recording.take());
  }
  // The picture tab is locked while HDR is active.
  if (homeTabForCode(code) == HomeTab::picture) {
    (void)recording.view().hdrEnabled();
    governors[code].merge(recording.take());
  }
}

// Settings that govern one another in a loop form a group (a strongly connected component)
// taken as one: groups come in the order their governors allow, the earliest in the table
// first when several are free, and a group's own settings keep the table's order.
std::vector<int> orderedByGovernors(const std::vector<int>& tableOrder, const Governors& governors) {
  const auto n = tableOrder.size();
  std::map<int, std::size_t> position;
  for (std::size_t i = 0; i < n; ++i) position[tableOrder[i]] = i;
  std::vector<std::vector<std::size_t>> governedBy(n);  // i → the positions that govern it
  for (const auto& [code, codes] : governors) {
    if (!position.contains(code)) continue;
    for (const int governor : codes) {
      if (governor != code && position.contains(governor)) governedBy[position[code]].push_back(position[governor]);
    }
  }

  // Tarjan's algorithm over "is governed by" edges.
  std::vector<int> index(n, -1), low(n, 0), group(n, -1);
  std::vector<bool> onStack(n, false);
  std::vector<std::size_t> stack;
  int nextIndex = 0;
  int groups = 0;
  std::function<void(std::size_t)> visit = [&](std::size_t v) {
    index[v] = low[v] = nextIndex++;
    stack.push_back(v);
    onStack[v] = true;
    for (const auto w : governedBy[v]) {
      if (index[w] < 0) {
        visit(w);
        low[v] = std::min(low[v], low[w]);
      } else if (onStack[w]) {
        low[v] = std::min(low[v], index[w]);
      }
    }
    if (low[v] != index[v]) return;
    for (;;) {
      const auto w = stack.back();
      stack.pop_back();
      onStack[w] = false;
      group[w] = groups;
      if (w == v) break;
    }
    ++groups;
  };
  for (std::size_t v = 0; v < n; ++v) {
    if (index[v] < 0) visit(v);
  }

  std::vector<std::set<int>> waitsFor(static_cast<std::size_t>(groups));
  std::vector<std::size_t> firstInTable(static_cast<std::size_t>(groups), n);
  for (std::size_t v = 0; v < n; ++v) {
    const auto g = static_cast<std::size_t>(group[v]);
    firstInTable[g] = std::min(firstInTable[g], v);
    for (const auto w : governedBy[v]) {
      if (group[w] != group[v]) waitsFor[g].insert(group[w]);
    }
  }
  std::vector<int> order;
  std::set<int> placedGroups;
  while (placedGroups.size() < static_cast<std::size_t>(groups)) {
    std::optional<int> next;
    for (int g = 0; g < groups; ++g) {
      const auto& waits = waitsFor[static_cast<std::size_t>(g)];
      const bool free = !placedGroups.contains(g) &&
                        std::all_of(waits.begin(), waits.end(), [&](int w) { return placedGroups.contains(w); });
      if (free && (!next || firstInTable[static_cast<std::size_t>(g)] < firstInTable[static_cast<std::size_t>(*next)])) next = g;
    }
    placedGroups.insert(*next);
    for (std::size_t v = 0; v < n; ++v) {
      if (group[v] == *next) order.push_back(tableOrder[v]);
    }
  }
  return order;
}

}  // namespace

std::vector<int> profileApplyOrder(const VcpSpec& spec, const Monitor& monitor, const std::map<int, int>& values) {
  std::vector<int> tableOrder;
  for (const auto& entry : spec.entries) {
    if (values.contains(entry->code) && std::find(tableOrder.begin(), tableOrder.end(), entry->code) == tableOrder.end()) {
      tableOrder.push_back(entry->code);
    }
  }
  for (const auto& [code, value] : values) {  // codes the table does not list go last
    if (std::find(tableOrder.begin(), tableOrder.end(), code) == tableOrder.end()) tableOrder.push_back(code);
  }

  Governors governors;
  RecordingView recording(monitor, values, spec.traits);
  for (const int code : tableOrder) addRuleGovernors(governors, recording, code);
  // A preset change rewrites the picture values it owns, and which presets are offered
  // depends on the dynamic range in effect.
  for (const int code : imageModePresetAffectedCodes(spec.traits.hdrGate)) governors[code].insert(kVcpImageModeCode);
  (void)recording.view().hdrEnabled();
  governors[kVcpImageModeCode].merge(recording.take());
  for (const auto& rule : kVcpWriteSideEffectRules()) governors[rule.vcpCode].insert(rule.triggerCode);

  return orderedByGovernors(tableOrder, governors);
}

}  // namespace dravolin
