/*
 * Converts profiles to and from versioned JSON text, either as a list or as a single export.
 * Decoding checks the envelope first, then each profile field by field, and throws at the first
 * thing that breaks the shape. Those throws stay inside: a shared wrapper turns them into an error
 * result, so callers get either a complete value or one message saying where the text is wrong.
 */
#include "features/profiles/profile_file_format.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace dravolin {
namespace {

using Json = nlohmann::ordered_json;

// The two format names differ by one letter and are compared exactly, so a single export is
// refused where a list is expected, and the other way round.
constexpr const char* kProfilesFormat = "dravolin-profiles";
constexpr const char* kProfileExportFormat = "dravolin-profile";

// A broken file, with what is wrong in it.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace

Json profileToJson(const MonitorProfile& profile) {
  Json values = Json::object();
  for (const auto& [code, value] : profile.values) values[profileCodeKey(code)] = value;
  return Json{{"name", profile.name},
              {"model", profile.model},
              {"manufacturerId", profile.manufacturerId},
              {"monitor", Json{{"id", profile.monitorId}, {"serial", profile.monitorSerial}}},
              {"savedAt", profile.savedAt},
              {"values", std::move(values)}};
}

namespace {

// `where` only prefixes the error message. An empty string passes; a caller that needs text checks
// for it itself, as `profileFrom` does for the name.
std::string stringField(const Json& object, const char* key, const std::string& where) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) throw FormatError(where + ": \"" + key + "\" must be a string");
  return found->get<std::string>();
}

// Takes "0x" or "0X" and one or two hex digits, so the result lies between 0 and 255: "0x1f" gives
// 31, while "10", "0x" and "0x100" are refused. Checking the digits beforehand also keeps
// `std::stoi` from throwing an exception that `decoded` doesn't catch.
int codeOf(const std::string& key, const std::string& where) {
  const bool hex = key.size() > 2 && key[0] == '0' && (key[1] == 'x' || key[1] == 'X');
  const auto digits = hex ? key.substr(2) : std::string();
  if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    throw FormatError(where + ": \"" + key + "\" is not a VCP code such as \"0x10\"");
  }
  return std::stoi(digits, nullptr, 16);
}

MonitorProfile profileFrom(const Json& object, const std::string& where) {
  if (!object.is_object()) throw FormatError(where + " must be an object");
  MonitorProfile profile;
  profile.name = stringField(object, "name", where);
  if (profile.name.empty()) throw FormatError(where + ": the name is empty");
  // The name is read first so that later messages can quote it, as in: profile 2 "Work": "model"
  // must be a string.
  const std::string named = where + " \"" + profile.name + "\"";
  profile.model = stringField(object, "model", named);
  profile.manufacturerId = stringField(object, "manufacturerId", named);
  profile.savedAt = stringField(object, "savedAt", named);
  const auto monitor = object.find("monitor");
  if (monitor == object.end() || !monitor->is_object()) throw FormatError(named + ": \"monitor\" must be an object");
  profile.monitorId = stringField(*monitor, "id", named + " monitor");
  profile.monitorSerial = stringField(*monitor, "serial", named + " monitor");
  const auto values = object.find("values");
  if (values == object.end() || !values->is_object()) throw FormatError(named + ": \"values\" must be an object");
  for (const auto& [key, value] : values->items()) {
    const int code = codeOf(key, named);
    // The type test comes first because the range tests convert the number. A value written as
    // 40.0 is a floating-point number to the parser and is refused, even though it is whole.
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 0xFFFF) {
      throw FormatError(named + ": the value of " + key + " must be a whole number from 0 to 65535");
    }
    // Different spellings can mean one code: "0x0a" and "0x0A" are separate JSON keys but both
    // give 10, so the second is refused rather than silently replacing the first.
    if (!profile.values.emplace(code, value.get<int>()).second) throw FormatError(named + ": " + key + " is given twice");
  }
  return profile;
}

// The format is checked before the version, so a file of another kind is reported as such and not
// as an unreadable version.
Json parseVersioned(const std::string& text, const char* format) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& error) {
    // Rethrown as a `FormatError`, the one type `decoded` catches.
    throw FormatError(std::string("not JSON: ") + error.what());
  }
  if (!root.is_object()) throw FormatError("not a JSON object");
  if (stringField(root, "format", "the file") != format) throw FormatError(std::string("not a \"") + format + "\" file");
  const auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer()) throw FormatError("\"version\" must be a whole number");
  if (version->get<long long>() > kProfileFileVersion || version->get<long long>() < 1) {
    throw FormatError("version " + version->dump() + " is not one this program reads (it reads version " +
                      std::to_string(kProfileFileVersion) + ")");
  }
  return root;
}

// `T` is named by the caller, and `decode` returns a plain `T` that converts to a successful
// result. Exceptions other than `FormatError` pass through to the caller.
template <class T, class F>
Result<T> decoded(F decode) {
  try {
    return decode();
  } catch (const FormatError& error) {
    return Error::failure(error.what());
  }
}

}  // namespace

std::string encodeProfilesFile(const std::vector<MonitorProfile>& profiles) {
  Json list = Json::array();
  for (const auto& profile : profiles) list.push_back(profileToJson(profile));
  return Json{{"format", kProfilesFormat}, {"version", kProfileFileVersion}, {"profiles", std::move(list)}}.dump(2) + "\n";
}

Result<std::vector<MonitorProfile>> decodeProfilesFile(const std::string& text) {
  return decoded<std::vector<MonitorProfile>>([&] {
    const auto root = parseVersioned(text, kProfilesFormat);
    const auto list = root.find("profiles");
    if (list == root.end() || !list->is_array()) throw FormatError("\"profiles\" must be a list");
    std::vector<MonitorProfile> profiles;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
      // Counted from 1 in messages, so the first list element is "profile 1".
      auto profile = profileFrom((*list)[i], "profile " + std::to_string(i + 1));
      // Names must be unique within the file, compared exactly: "Work" and "work" can stand side
      // by side. One repeated name refuses the whole list.
      if (!names.insert(profile.name).second) throw FormatError("two profiles are named \"" + profile.name + "\"");
      profiles.push_back(std::move(profile));
    }
    return profiles;
  });
}

std::string encodeProfileExport(const MonitorProfile& profile) {
  return Json{{"format", kProfileExportFormat}, {"version", kProfileFileVersion}, {"profile", profileToJson(profile)}}.dump(2) +
         "\n";
}

Result<MonitorProfile> decodeProfileExport(const std::string& text) {
  return decoded<MonitorProfile>([&] {
    const auto root = parseVersioned(text, kProfileExportFormat);
    const auto profile = root.find("profile");
    // Only absence is checked here; `profileFrom` refuses a value that is not an object.
    if (profile == root.end()) throw FormatError("\"profile\" is missing");
    return profileFrom(*profile, "the profile");
  });
}

}  // namespace dravolin
