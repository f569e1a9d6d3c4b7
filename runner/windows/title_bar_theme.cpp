#include "runner/windows/title_bar_theme.h"

#include "runner/windows/system_function.h"

namespace dravolin::runner {
namespace {

constexpr wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";
// The desktop window manager's immersive dark mode attribute (Windows 10 20H1 and later).
constexpr DWORD kImmersiveDarkModeAttribute = 20;

using DwmSetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

}  // namespace

void applyTitleBarTheme(HWND window) {
  DWORD lightTheme = 0;
  DWORD size = sizeof(lightTheme);
  if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, RRF_RT_REG_DWORD, nullptr, &lightTheme,
                   &size) != ERROR_SUCCESS) {
    return;
  }
  // Bound by name, so a system without dwmapi.dll starts all the same.
  static const auto setWindowAttribute =
      systemFunction<DwmSetWindowAttributeFn>(L"dwmapi.dll", "DwmSetWindowAttribute");
  if (setWindowAttribute == nullptr) return;
  const BOOL dark = lightTheme == 0 ? TRUE : FALSE;
  setWindowAttribute(window, kImmersiveDarkModeAttribute, &dark, sizeof(dark));
}

}  // namespace dravolin::runner
