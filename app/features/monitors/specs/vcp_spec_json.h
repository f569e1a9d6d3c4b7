#pragma once

#include <nlohmann/json.hpp>

#include "features/monitors/specs/home_tab.h"
#include "features/monitors/specs/vcp_spec.h"

// JSON views of a model table for scripts and the command-line tool. Fields follow the data
// model's names; a field that does not belong to an entry's kind is left out. Durations are
// whole milliseconds in fields ending in "Ms".

namespace dravolin {

nlohmann::ordered_json vcpEntryToJson(const VcpSpecEntry& entry);
nlohmann::ordered_json vcpSpecToJson(const VcpSpec& spec);
// {"tab": ..., "entries": [...]}, in vcpEntriesForTab order including the reset entry.
nlohmann::ordered_json vcpTabToJson(const VcpSpec& spec, HomeTab tab);

}  // namespace dravolin
