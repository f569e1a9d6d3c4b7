#include "runner/linux/instance_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace dravolin::runner {
namespace {

constexpr mode_t kPrivateMode = 0700;

std::string describeErrno(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

void ensurePrivateFolder(const std::filesystem::path& folder, uid_t uid) {
  // chmod after mkdir: the umask may have narrowed the mode to something we cannot enter.
  if (::mkdir(folder.c_str(), kPrivateMode) == 0) {
    if (::chmod(folder.c_str(), kPrivateMode) != 0) throw std::runtime_error(describeErrno("cannot set the mode of", folder));
  } else if (errno != EEXIST) {
    throw std::runtime_error(describeErrno("cannot create", folder));
  }
  // lstat, not stat: a symbolic link planted in a shared folder must not redirect us.
  struct stat status {};
  if (::lstat(folder.c_str(), &status) != 0) throw std::runtime_error(describeErrno("cannot inspect", folder));
  if (!S_ISDIR(status.st_mode)) throw std::runtime_error(folder.string() + " is not a folder");
  if (status.st_uid != uid) throw std::runtime_error(folder.string() + " belongs to another user");
  if ((status.st_mode & 0077) != 0) throw std::runtime_error(folder.string() + " is open to other users");
}

}  // namespace

std::filesystem::path preparePrivateFolder(std::optional<std::string_view> runtimeDir,
                                           const std::filesystem::path& fallbackParent, uid_t uid) {
  // A relative runtime folder is invalid and ignored, as the XDG base directory rules say.
  const bool useRuntimeDir = runtimeDir && !runtimeDir->empty() && runtimeDir->front() == '/';
  const std::filesystem::path folder = useRuntimeDir ? std::filesystem::path(*runtimeDir) / "kelvane"
                                                     : fallbackParent / ("kelvane-" + std::to_string(uid));
  ensurePrivateFolder(folder, uid);
  return folder;
}

std::filesystem::path prepareInstanceFolder() {
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  return preparePrivateFolder(runtimeDir ? std::optional<std::string_view>(runtimeDir) : std::nullopt, "/tmp", ::geteuid());
}

std::optional<InstanceLock> InstanceLock::tryAcquire(const std::filesystem::path& file) {
  // O_NOFOLLOW: the folder is private, but a link there must still not redirect the write.
  UniqueFd fd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd.valid()) throw std::runtime_error(describeErrno("cannot open", file));
  while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return std::nullopt;
    if (errno != EINTR) throw std::runtime_error(describeErrno("cannot lock", file));
  }
  const std::string pid = std::to_string(::getpid());
  // Only a message reads it back: a failed write costs no more than the id in that message.
  [[maybe_unused]] const bool recorded =
      ::ftruncate(fd.get(), 0) == 0 && ::pwrite(fd.get(), pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  return InstanceLock(std::move(fd));
}

bool waitForInstanceEnd(const std::filesystem::path& file, std::chrono::milliseconds timeout) {
  constexpr auto kRetryInterval = std::chrono::milliseconds(10);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Read-only and without creating it: waiting leaves no trace. A shared lock taken and
    // dropped at once tells whether an instance holds its exclusive one.
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.valid()) return errno == ENOENT;
    if (::flock(fd.get(), LOCK_SH | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kRetryInterval);
  }
}

std::optional<pid_t> instanceLockOwner(const std::filesystem::path& file) {
  std::ifstream stream(file);
  long pid = 0;
  if (!(stream >> pid) || pid <= 0) return std::nullopt;
  return static_cast<pid_t>(pid);
}

FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds timeout)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (!fd_.valid()) throw std::runtime_error(describeErrno("cannot open", folder));
  constexpr auto kRetryInterval = std::chrono::milliseconds(5);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) throw std::runtime_error(describeErrno("cannot lock", folder));
    if (std::chrono::steady_clock::now() >= deadline) throw std::runtime_error(folder.string() + " stays locked by another launch");
    std::this_thread::sleep_for(kRetryInterval);
  }
}

}  // namespace dravolin::runner
