#pragma once

#include <span>
#include <string_view>

#include "core/theme/dynamic_color.h"

namespace dravolin {

// Material's colour roles (the 2021 design, as used by the tonal-spot variant), each named as
// the matching ColorScheme field.
std::span<const DynamicColor* const> schemeRoles();

// The role with this name, or nullptr.
const DynamicColor* schemeRoleNamed(std::string_view name);

}  // namespace dravolin
