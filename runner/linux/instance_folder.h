#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

#include "runner/linux/unique_fd.h"

namespace dravolin::runner {

// The private per-user folder that holds the instance socket: <runtimeDir>/kelvane when the
// runtime folder is given as an absolute path, otherwise <fallbackParent>/kelvane-<uid>.
// Creates it with mode 0700 when missing; throws std::runtime_error naming the problem when
// it cannot be made or is not private (not a real folder, another owner, group or other
// permissions), because anyone who can enter it could pose as the running instance.
std::filesystem::path preparePrivateFolder(std::optional<std::string_view> runtimeDir,
                                           const std::filesystem::path& fallbackParent, uid_t uid);

// The folder for this process: $XDG_RUNTIME_DIR, falling back to /tmp, for geteuid().
std::filesystem::path prepareInstanceFolder();

// Holds an exclusive lock on the folder while a launch decides whether it is the running
// instance, so that two launches cannot both find no listener and both bind.
class FolderLock {
 public:
  // Throws std::runtime_error when the lock is still held by someone else after `timeout`
  // (a stopped process must not hang every later launch).
  FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds timeout);

 private:
  UniqueFd fd_;  // closing it releases the lock
};

}  // namespace dravolin::runner
