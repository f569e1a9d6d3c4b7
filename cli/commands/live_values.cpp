#include "cli/commands/live_values.h"

#include <set>

#include "features/monitors/rules/vcp_state_view.h"
#include "features/monitors/vcp/vcp_cache_controller.h"

namespace dravolin::cli {

std::optional<int> cachedValue(LiveSession& session, const Monitor& monitor, int code) {
  const auto entry = session.cache().read(monitor.id, code);
  if (!entry || !entry->value) return std::nullopt;
  return static_cast<int>(*entry->value);
}

VcpEntryEnableState enableStateReadingAsNeeded(LiveSession& session, const Monitor& monitor, const VcpSpec& spec,
                                               const VcpSpecEntry& entry) {
  std::set<int> asked;
  for (;;) {
    std::set<int> unread;
    const VcpStateView view(monitor, [&](int code) -> std::optional<int> {
      const auto value = cachedValue(session, monitor, code);
      if (!value && !asked.count(code)) unread.insert(code);
      return value;
    }, spec.traits);
    const auto state = resolveEntryEnableState(entry, view);
    if (unread.empty()) return state;
    for (const int code : unread) {
      asked.insert(code);
      session.read(monitor, code, VcpPriority::high);
    }
  }
}

std::string displayValue(LiveSession& session, const Monitor& monitor, const VcpSpecEntry& entry, std::uint32_t value) {
  if (const auto* options = vcpEntryAs<NonContinuousVcpEntry>(entry)) {
    if (const auto* option = options->findOption(static_cast<int>(value))) return option->label;
  }
  if (const auto* procedure = vcpEntryAs<ProcedureVcpEntry>(entry)) {
    VcpProcedureReadings readings;
    for (const int code : procedure->readCodes()) {
      if (const auto cached = session.cache().read(monitor.id, code); cached && cached->value) {
        readings[code] = {static_cast<int>(cached->maximum.value_or(0)), static_cast<int>(*cached->value)};
      }
    }
    return procedure->reader(readings);
  }
  return std::to_string(value);
}

}  // namespace dravolin::cli
