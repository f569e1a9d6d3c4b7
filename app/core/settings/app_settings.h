#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/locale/locale.h"
#include "core/settings/theme_mode.h"

namespace dravolin {

// A settings file whose "themeMode" or "locale" holds a value of the wrong JSON type.
class SettingsFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fields to replace in AppSettings::copyWith; an omitted field keeps its value. `locale`
// distinguishes "omitted" (nullopt) from "set to none" (an engaged empty optional).
struct AppSettingsChange {
  std::optional<ThemeMode> themeMode = std::nullopt;
  std::optional<std::optional<Locale>> locale = std::nullopt;
  std::optional<Locale> lastNonSystemLocale = std::nullopt;
  std::optional<bool> minimizeToTray = std::nullopt;
  std::optional<std::string> themeSeedId = std::nullopt;
  std::optional<nlohmann::ordered_json> hotkeys = std::nullopt;
  std::optional<nlohmann::ordered_json> linkedBrightness = std::nullopt;
};

// The user's preferences, as kept in settings.json.
struct AppSettings {
  ThemeMode themeMode = ThemeMode::system;
  std::optional<Locale> locale;  // none: follow the operating system
  Locale lastNonSystemLocale{"en"};
  // Carried through unchanged for the monitor's OSD language feature.
  std::int64_t lastCustomOsdLanguage = 2;
  // Owned by the features that read them (hotkeys, linked brightness), which keep what they
  // do not understand; here they are any JSON object, written back as they are.
  nlohmann::ordered_json hotkeys = nlohmann::ordered_json::object();
  nlohmann::ordered_json linkedBrightness = nlohmann::ordered_json::object();
  bool minimizeToTray = false;
  std::string themeSeedId = "indigo";

  // Reads a decoded settings object; fields of the wrong type fall back to their defaults,
  // except a wrongly typed "themeMode" or "locale", which throws SettingsFormatError.
  static AppSettings fromJson(const nlohmann::ordered_json& object);
  // The file's object: eight keys in a fixed order.
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] AppSettings copyWith(const AppSettingsChange& change) const;

  friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

// Decodes the text of settings.json: nullopt when it is empty, not JSON, not an object or
// rejected by fromJson, so the caller keeps its defaults. Never throws.
std::optional<AppSettings> decodeSettingsText(std::string_view text);

}  // namespace dravolin
