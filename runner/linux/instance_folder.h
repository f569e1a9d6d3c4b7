#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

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

// Held by the running instance until its process ends, however it ends, so that a launch that
// finds nobody listening can tell an instance that is still shutting down (it stops listening
// as soon as the application is done) from none at all.
class InstanceLock {
 public:
  // nullopt when another process holds it. Records this process's id in the file, for
  // messages. Throws std::runtime_error when the file cannot be opened.
  static std::optional<InstanceLock> tryAcquire(const std::filesystem::path& file);

  // Keeps the lock until the process ends: the descriptor is never closed, so the kernel
  // releases it only once everything else of the process is gone.
  void holdUntilExit() && { fd_.release(); }

 private:
  explicit InstanceLock(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;
};

// Waits until no process holds the instance lock at `file` or `timeout` passes; true when none
// holds it (also when there is no such file).
bool waitForInstanceEnd(const std::filesystem::path& file, std::chrono::milliseconds timeout);

// The process that took the instance lock at `file` last, if it recorded itself.
std::optional<pid_t> instanceLockOwner(const std::filesystem::path& file);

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
