#pragma once

#include <span>
#include <string_view>

#include "core/theme/argb.h"

namespace dravolin {

// One of the seed colours the user picks the theme from; `id` is what the settings store.
struct ThemeSeedOption {
  std::string_view id;
  std::string_view label;
  Argb color;
};

std::span<const ThemeSeedOption> themeSeedOptions();

// The colour of the seed with exactly this id; an unknown id gives indigo, the default.
Argb themeSeedColorOf(std::string_view id);

}  // namespace dravolin
