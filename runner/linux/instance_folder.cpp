#include "runner/linux/instance_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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
