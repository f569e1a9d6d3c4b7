#pragma once

#include <optional>

#include "cli/live_session.h"
#include "features/monitors/rules/vcp_entry_enable_state.h"
#include "features/monitors/specs/vcp_spec.h"

namespace dravolin::cli {

// The cached value of a code, when the last read succeeded.
std::optional<int> cachedValue(LiveSession& session, const Monitor& monitor, int code);

// The entry's enable state, reading from the monitor whatever the rules look at until every
// condition is decided (or a read fails and leaves it undecided, which never locks).
VcpEntryEnableState enableStateReadingAsNeeded(LiveSession& session, const Monitor& monitor, const VcpSpec& spec,
                                               const VcpSpecEntry& entry);

// The text a value stands for: the option's label, a procedure's reading, or the number.
std::string displayValue(LiveSession& session, const Monitor& monitor, const VcpSpecEntry& entry, std::uint32_t value);

}  // namespace dravolin::cli
