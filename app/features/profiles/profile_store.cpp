/*
 * Reads and rewrites the profile list as one file, keeping no copy in memory between calls. put
 * and remove each hand an edit to change, which loads the file, runs the edit on the loaded list
 * and writes the whole list back. Exceptions from the folder resolver and the file calls become
 * error results here, so callers check ok() instead of catching.
 */
#include "features/profiles/profile_store.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include "core/settings/atomic_file.h"
#include "features/profiles/profile_file_format.h"

namespace dravolin {
namespace {

// The text with its terminator must fit the 32 bytes below; the longer of the two patterns in use
// gives 20 characters for a four-digit year.
std::string formatUtc(std::chrono::system_clock::time_point when, const char* pattern) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
#ifdef _WIN32
  // The Windows call takes the destination first, the POSIX one takes it last.
  gmtime_s(&utc, &seconds);
#else
  gmtime_r(&seconds, &utc);
#endif
  char text[32];
  std::strftime(text, sizeof text, pattern, &utc);
  return text;
}

// "profiles.unreadable-20270103-123800.json", numbered when that name is taken.
std::filesystem::path asideName(const std::filesystem::path& file) {
  const auto stem = "profiles.unreadable-" + formatUtc(std::chrono::system_clock::now(), "%Y%m%d-%H%M%S");
  auto candidate = file.parent_path() / (stem + ".json");
  // Two files set aside within one second get the same stem, so the second becomes stem-2.json and
  // the next stem-3.json, instead of being renamed over the earlier copy.
  for (int n = 2; std::filesystem::exists(candidate); ++n) {
    candidate = file.parent_path() / (stem + "-" + std::to_string(n) + ".json");
  }
  return candidate;
}

}  // namespace

std::string utcTimestamp(std::chrono::system_clock::time_point when) { return formatUtc(when, "%Y-%m-%dT%H:%M:%SZ"); }

ProfileStore::ProfileStore(FolderResolver folder) : folder_(std::move(folder)) {}

Result<std::filesystem::path> ProfileStore::path() const {
  try {
    return folder_() / kFileName;
  } catch (const std::exception& error) {
    return Error::failure(std::string("no folder for ") + kFileName + ": " + error.what());
  }
}

Result<ProfilesLoad> ProfileStore::load() const {
  const auto file = path();
  if (!file.ok()) return file.error();
  try {
    if (!std::filesystem::exists(file.value())) return ProfilesLoad{};
    auto decoded = decodeProfilesFile(readWholeFile(file.value()));
    if (decoded.ok()) return ProfilesLoad{std::move(decoded.value()), std::nullopt, {}};
    // Never emptied silently: the file is kept under another name for the user to look at.
    const auto aside = asideName(file.value());
    // A rename that fails throws into the catch below: the caller gets an error and no list.
    std::filesystem::rename(file.value(), aside);
    return ProfilesLoad{{}, aside, decoded.error().message};
  } catch (const std::exception& error) {
    return Error::failure(error.what());
  }
}

Result<std::vector<MonitorProfile>> ProfileStore::read() const {
  const auto file = path();
  if (!file.ok()) return file.error();
  try {
    if (!std::filesystem::exists(file.value())) return std::vector<MonitorProfile>{};
    return decodeProfilesFile(readWholeFile(file.value()));
  } catch (const std::exception& error) {
    return Error::failure(error.what());
  }
}

template <class F>
Result<ProfilesLoad> ProfileStore::change(F edit) const {
  // load() may have just set an unreadable file aside; the edit then starts from an empty list,
  // and the returned value still carries setAsideAs so that the caller can report it.
  auto loaded = load();
  if (!loaded.ok()) return loaded;
  // An edit that reports a problem ends here, before anything is written.
  if (auto problem = edit(loaded.value().profiles)) return Error::failure(*problem);
  try {
    const auto file = path();
    std::filesystem::create_directories(file.value().parent_path());
    writeFileAtomically(file.value(), encodeProfilesFile(loaded.value().profiles));
  } catch (const std::exception& error) {
    return Error::failure(error.what());
  }
  return loaded;
}

Result<ProfilesLoad> ProfileStore::put(const MonitorProfile& profile) const {
  return change([&](std::vector<MonitorProfile>& profiles) -> std::optional<std::string> {
    const auto same = std::find_if(profiles.begin(), profiles.end(), [&](const auto& p) { return p.name == profile.name; });
    if (same != profiles.end()) {
      *same = profile;
    } else {
      profiles.push_back(profile);
    }
    return std::nullopt;
  });
}

Result<ProfilesLoad> ProfileStore::remove(const std::string& name) const {
  return change([&](std::vector<MonitorProfile>& profiles) -> std::optional<std::string> {
    const auto removed = std::erase_if(profiles, [&](const MonitorProfile& p) { return p.name == name; });
    if (removed == 0) return "no profile named \"" + name + "\"";
    return std::nullopt;
  });
}

}  // namespace dravolin
