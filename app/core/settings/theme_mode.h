#pragma once

#include <string_view>

namespace dravolin {

enum class ThemeMode { system, light, dark };

constexpr std::string_view themeModeName(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::light: return "light";
    case ThemeMode::dark: return "dark";
    case ThemeMode::system: break;
  }
  return "system";
}

}  // namespace dravolin
