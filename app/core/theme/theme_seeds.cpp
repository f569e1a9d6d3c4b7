#include "core/theme/theme_seeds.h"

#include <array>

namespace dravolin {
namespace {

// Material Design 2 palette, shade 500 of each hue.
constexpr std::array kThemeSeedOptions{
    ThemeSeedOption{"indigo", "Indigo", 0xFF3F51B5},
    ThemeSeedOption{"blue", "Blue", 0xFF2196F3},
    ThemeSeedOption{"cyan", "Cyan", 0xFF00BCD4},
    ThemeSeedOption{"teal", "Teal", 0xFF009688},
    ThemeSeedOption{"green", "Green", 0xFF4CAF50},
    ThemeSeedOption{"lime", "Lime", 0xFFCDDC39},
    ThemeSeedOption{"amber", "Amber", 0xFFFFC107},
    ThemeSeedOption{"orange", "Orange", 0xFFFF9800},
    ThemeSeedOption{"deepOrange", "Deep Orange", 0xFFFF5722},
    ThemeSeedOption{"red", "Red", 0xFFF44336},
    ThemeSeedOption{"pink", "Pink", 0xFFE91E63},
    ThemeSeedOption{"purple", "Purple", 0xFF9C27B0},
    ThemeSeedOption{"deepPurple", "Deep Purple", 0xFF673AB7},
    ThemeSeedOption{"blueGrey", "Blue Grey", 0xFF607D8B},
};

}  // namespace

std::span<const ThemeSeedOption> themeSeedOptions() { return kThemeSeedOptions; }

Argb themeSeedColorOf(std::string_view id) {
  for (const auto& option : kThemeSeedOptions) {
    if (option.id == id) return option.color;
  }
  return kThemeSeedOptions.front().color;
}

}  // namespace dravolin
