#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {

// Brightness and contrast only, no category tabs: what every monitor outside the registry gets.
// Built once on first use; the reference stays valid for the whole run.
const VcpSpec& kDefaultVcpSpec();

// The five model tables, KRE27FWM first.
const std::vector<const VcpSpec*>& kVcpSpecRegistry();

// The model table that lists (`manufacturerId`, `model`): the manufacturer id is compared
// without regard to case, the model exactly after trimming surrounding white space.
const VcpSpec* findExactSpec(std::string_view manufacturerId, std::string_view model);

// The registry's spelling of a model name typed in any case, surrounding white space ignored
// ("kre27fwm" gives "KRE27FWM"); none when no table lists it. For names people type: a
// monitor's own name is matched exactly.
std::optional<std::string> registeredModelName(std::string_view model, std::string_view manufacturerId);

// The exact match, else kDefaultVcpSpec().
const VcpSpec& resolveVcpSpec(std::string_view model, std::string_view manufacturerId);
const VcpSpec& resolveEffectiveVcpSpec(std::string_view model, std::string_view manufacturerId);

}  // namespace dravolin
