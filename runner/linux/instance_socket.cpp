#include "runner/linux/instance_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace dravolin::runner {
namespace {

// Room for several launches at once; the server accepts as soon as it can.
constexpr int kBacklog = 16;
// A live listener whose backlog is full makes connect() wait; it must not wait forever.
constexpr timeval kSendTimeout{2, 0};

[[noreturn]] void throwErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

sockaddr_un socketAddress(const std::filesystem::path& socketPath) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& text = socketPath.native();
  // A path that does not fit must not be cut short: the cut path would be someone else's.
  if (text.size() >= sizeof(address.sun_path)) {
    throw std::system_error(std::make_error_code(std::errc::filename_too_long), "socket path " + text);
  }
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

const sockaddr* asSocketAddress(const sockaddr_un& address) {
  // The sockets API takes every address family through this one pointer type.
  return reinterpret_cast<const sockaddr*>(&address);
}

UniqueFd makeSocket(int flags) {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0));
  if (!fd.valid()) throwErrno("cannot create a local socket");
  return fd;
}

std::optional<ucred> peerCredentials(int fd) {
  ucred credentials{};
  socklen_t size = sizeof(credentials);
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof(credentials)) return std::nullopt;
  return credentials;
}

}  // namespace

std::optional<uid_t> peerUid(int fd) {
  const auto credentials = peerCredentials(fd);
  return credentials ? std::optional<uid_t>(credentials->uid) : std::nullopt;
}

std::optional<pid_t> peerPid(int fd) {
  const auto credentials = peerCredentials(fd);
  return credentials ? std::optional<pid_t>(credentials->pid) : std::nullopt;
}

std::optional<UniqueFd> connectToInstance(const std::filesystem::path& socketPath) {
  const sockaddr_un address = socketAddress(socketPath);
  UniqueFd fd = makeSocket(0);
  if (::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &kSendTimeout, sizeof(kSendTimeout)) != 0) {
    throwErrno("cannot set a send timeout");
  }
  if (::connect(fd.get(), asSocketAddress(address), sizeof(address)) != 0) {
    if (errno == ENOENT || errno == ECONNREFUSED) return std::nullopt;
    throwErrno("cannot connect to " + socketPath.string());
  }
  const auto uid = peerUid(fd.get());
  if (!uid || *uid != ::geteuid()) {
    throw ForeignInstanceError(socketPath.string() + " is served by " +
                               (uid ? "user " + std::to_string(*uid) : std::string("an unknown user")));
  }
  return fd;
}

bool sendRequest(int fd, std::string_view request) {
  std::string line(request);
  line += '\n';
  std::string_view rest = line;
  while (!rest.empty()) {
    // MSG_NOSIGNAL: an instance that vanished must give an error, not a SIGPIPE.
    const ssize_t sent = ::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    rest.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

Answer awaitAnswer(int fd, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string received;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return Answer::silent;
    pollfd watched{fd, POLLIN, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) return Answer::closed;
    if (ready <= 0) continue;
    std::array<char, 16> buffer{};
    const ssize_t count = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (count < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return Answer::closed;  // reset: a listener that closed with our connection still queued
    }
    if (count == 0) return Answer::closed;
    received.append(buffer.data(), static_cast<std::size_t>(count));
    const auto lineEnd = received.find('\n');
    if (lineEnd != std::string::npos) {
      return std::string_view(received).substr(0, lineEnd) == kTakenAnswer ? Answer::taken : Answer::closed;
    }
    if (received.size() > kTakenAnswer.size()) return Answer::closed;
  }
}

bool waitForClose(int fd, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd watched{fd, POLLIN, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (ready == 0) return false;
    if ((watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
    // The instance sends nothing; reading tells an end of stream from stray bytes.
    std::array<char, 64> discard{};
    const ssize_t received = ::recv(fd, discard.data(), discard.size(), MSG_DONTWAIT);
    if (received == 0) return true;
    if (received < 0 && errno != EINTR && errno != EAGAIN) return true;  // reset: it is gone
  }
}

InstanceListener::InstanceListener(std::filesystem::path socketPath)
    : socketPath_(std::move(socketPath)), fd_(makeSocket(SOCK_NONBLOCK)) {
  const sockaddr_un address = socketAddress(socketPath_);
  if (::unlink(socketPath_.c_str()) != 0 && errno != ENOENT) throwErrno("cannot remove the stale socket " + socketPath_.string());
  if (::bind(fd_.get(), asSocketAddress(address), sizeof(address)) != 0) throwErrno("cannot bind " + socketPath_.string());
  struct stat status {};
  if (::lstat(socketPath_.c_str(), &status) != 0 || ::listen(fd_.get(), kBacklog) != 0) {
    const int error = errno;
    ::unlink(socketPath_.c_str());
    throw std::system_error(error, std::generic_category(), "cannot listen on " + socketPath_.string());
  }
  device_ = status.st_dev;
  inode_ = status.st_ino;
  linked_ = true;
}

InstanceListener::~InstanceListener() { unlinkSocketFile(); }

void InstanceListener::unlinkSocketFile() {
  if (!std::exchange(linked_, false)) return;
  struct stat status {};
  if (::lstat(socketPath_.c_str(), &status) == 0 && status.st_dev == device_ && status.st_ino == inode_) {
    ::unlink(socketPath_.c_str());
  }
}

}  // namespace dravolin::runner
