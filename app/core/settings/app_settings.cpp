#include "core/settings/app_settings.h"

#include <algorithm>

#include "core/locale/supported_locales.h"

namespace dravolin {
namespace {

using Json = nlohmann::ordered_json;

const Json* member(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// Only a tag equal, case and all, to a supported locale's tag is accepted.
std::optional<Locale> supportedLocaleWithTag(const std::string& tag) {
  const auto supported = appSupportedLocales();
  const auto found = std::find_if(supported.begin(), supported.end(), [&](const Locale& locale) { return locale.tag() == tag; });
  return found == supported.end() ? std::nullopt : std::optional(*found);
}

ThemeMode readThemeMode(const Json* value) {
  if (value == nullptr || value->is_null()) return ThemeMode::system;
  if (!value->is_string()) throw SettingsFormatError("themeMode must be a string");
  const auto& name = value->get_ref<const std::string&>();
  if (name == "light") return ThemeMode::light;
  if (name == "dark") return ThemeMode::dark;
  return ThemeMode::system;
}

std::optional<Locale> readLocale(const Json* value) {
  if (value == nullptr || value->is_null()) return std::nullopt;
  if (!value->is_string()) throw SettingsFormatError("locale must be a string or null");
  return supportedLocaleWithTag(value->get<std::string>());
}

}  // namespace

AppSettings AppSettings::fromJson(const Json& object) {
  AppSettings settings;
  settings.themeMode = readThemeMode(member(object, "themeMode"));
  settings.locale = readLocale(member(object, "locale"));
  if (const auto* value = member(object, "lastNonSystemLocale"); value && value->is_string()) {
    settings.lastNonSystemLocale = supportedLocaleWithTag(value->get<std::string>()).value_or(Locale("en"));
  }
  // A whole number written with a fraction (2.0) is not an integer and falls back, as does
  // one beyond the 64-bit range.
  if (const auto* value = member(object, "lastCustomOsdLanguage"); value && value->is_number_integer() &&
                                                                  !(value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX)) {
    settings.lastCustomOsdLanguage = value->get<std::int64_t>();
  }
  if (const auto* value = member(object, "hotkeys"); value && value->is_object()) settings.hotkeys = *value;
  if (const auto* value = member(object, "linkedBrightness"); value && value->is_object()) {
    settings.linkedBrightness = *value;
  }
  if (const auto* value = member(object, "minimizeToTray"); value && value->is_boolean()) {
    settings.minimizeToTray = value->get<bool>();
  }
  if (const auto* value = member(object, "themeSeedId"); value && value->is_string()) {
    settings.themeSeedId = value->get<std::string>();
  }
  return settings;
}

Json AppSettings::toJson() const {
  Json object = Json::object();
  object["themeMode"] = themeModeName(themeMode);
  object["locale"] = locale ? Json(locale->tag()) : Json(nullptr);
  object["lastNonSystemLocale"] = lastNonSystemLocale.tag();
  object["lastCustomOsdLanguage"] = lastCustomOsdLanguage;
  object["hotkeys"] = hotkeys;
  object["linkedBrightness"] = linkedBrightness;
  object["minimizeToTray"] = minimizeToTray;
  object["themeSeedId"] = themeSeedId;
  return object;
}

AppSettings AppSettings::copyWith(const AppSettingsChange& change) const {
  AppSettings next = *this;
  if (change.themeMode) next.themeMode = *change.themeMode;
  if (change.locale) next.locale = *change.locale;
  if (change.lastNonSystemLocale) next.lastNonSystemLocale = *change.lastNonSystemLocale;
  if (change.minimizeToTray) next.minimizeToTray = *change.minimizeToTray;
  if (change.themeSeedId) next.themeSeedId = *change.themeSeedId;
  if (change.hotkeys) next.hotkeys = *change.hotkeys;
  if (change.linkedBrightness) next.linkedBrightness = *change.linkedBrightness;
  return next;
}

std::optional<AppSettings> decodeSettingsText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  try {
    const auto decoded = Json::parse(text);
    if (!decoded.is_object()) return std::nullopt;
    return AppSettings::fromJson(decoded);
  } catch (const std::exception&) {
    // Malformed UTF-8 or JSON, or a rejected value.
    return std::nullopt;
  }
}

}  // namespace dravolin
