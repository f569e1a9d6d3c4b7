#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/async/result.h"
#include "features/profiles/monitor_profile.h"

namespace dravolin {

// The profiles as profiles.json holds them, and what loading had to do to the file.
struct ProfilesLoad {
  std::vector<MonitorProfile> profiles;
  // A profiles.json that could not be understood is moved aside under this name (in the same
  // folder) and the list starts empty; the caller tells the user. The next load finds no
  // file, so this is reported once.
  std::optional<std::filesystem::path> setAsideAs;
  std::string setAsideReason;  // what was wrong with it
};

// profiles.json next to settings.json, shared by the application and kelvanectl. Every
// change reads the file afresh, changes it and replaces it atomically, so a profile saved by
// one program is kept when the other saves another.
class ProfileStore {
 public:
  static constexpr const char* kFileName = "profiles.json";
  // Returns the folder settings.json lives in; may throw when there is none.
  using FolderResolver = std::function<std::filesystem::path()>;

  explicit ProfileStore(FolderResolver folder);

  [[nodiscard]] Result<ProfilesLoad> load() const;
  // Only reads: a file that cannot be understood is an error here and left where it is, for
  // load() to set aside and report.
  [[nodiscard]] Result<std::vector<MonitorProfile>> read() const;
  // Adds `profile`, replacing one of the same name.
  [[nodiscard]] Result<ProfilesLoad> put(const MonitorProfile& profile) const;
  // Removes the profile called `name`; fails when there is none.
  [[nodiscard]] Result<ProfilesLoad> remove(const std::string& name) const;

  [[nodiscard]] Result<std::filesystem::path> path() const;

 private:
  template <class F>
  Result<ProfilesLoad> change(F edit) const;

  FolderResolver folder_;
};

// "2027-01-03T12:38:00Z".
std::string utcTimestamp(std::chrono::system_clock::time_point when);

}  // namespace dravolin
