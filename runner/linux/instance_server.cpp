#include "runner/linux/instance_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace dravolin::runner {
namespace {

using Clock = std::chrono::steady_clock;

// After accept() fails for want of descriptors, the listener stays readable; waiting a while
// keeps the thread from spinning until a descriptor frees up.
constexpr std::chrono::milliseconds kAcceptPause{100};

struct PendingConnection {
  UniqueFd fd;
  std::string received;
  Clock::time_point deadline;
};

enum class ReadOutcome { waiting, drop, activate, uninstall };

ReadOutcome readRequest(PendingConnection& connection) {
  std::array<char, InstanceServer::kMaxRequestLine> buffer{};
  const std::size_t room = InstanceServer::kMaxRequestLine - connection.received.size();
  const ssize_t count = ::recv(connection.fd.get(), buffer.data(), room, MSG_DONTWAIT);
  if (count < 0) return errno == EAGAIN || errno == EINTR ? ReadOutcome::waiting : ReadOutcome::drop;
  if (count == 0) return ReadOutcome::drop;  // closed before a whole line arrived
  connection.received.append(buffer.data(), static_cast<std::size_t>(count));
  const auto lineEnd = connection.received.find('\n');
  if (lineEnd == std::string::npos) {
    return connection.received.size() < InstanceServer::kMaxRequestLine ? ReadOutcome::waiting : ReadOutcome::drop;
  }
  const std::string_view request = std::string_view(connection.received).substr(0, lineEnd);
  if (request == kActivateRequest) return ReadOutcome::activate;
  if (request == kUninstallRequest) return ReadOutcome::uninstall;
  return ReadOutcome::drop;
}

void answerTaken(int fd) {
  const std::string line = std::string(kTakenAnswer) + '\n';
  // A few bytes into a fresh connection's empty buffer; a client that has gone needs nothing.
  [[maybe_unused]] const ssize_t sent = ::send(fd, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

int pollTimeout(const std::vector<PendingConnection>& pending, Clock::time_point acceptPausedUntil) {
  auto next = Clock::time_point::max();
  for (const auto& connection : pending) next = std::min(next, connection.deadline);
  if (acceptPausedUntil > Clock::now()) next = std::min(next, acceptPausedUntil);
  if (next == Clock::time_point::max()) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

InstanceServer::InstanceServer(std::filesystem::path socketPath, RequestHandler onRequest)
    : listener_(std::move(socketPath)), onRequest_(std::move(onRequest)) {
  std::array<int, 2> wakePipe{};
  if (::pipe2(wakePipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot create the wake-up pipe");
  }
  wakeRead_ = UniqueFd(wakePipe[0]);
  wakeWrite_ = UniqueFd(wakePipe[1]);
  thread_ = std::thread([this] { serve(); });
}

InstanceServer::~InstanceServer() { stop(); }

void InstanceServer::stopListening() {
  std::call_once(stopListeningOnce_, [this] {
    listener_.unlinkSocketFile();
    const char wake = 1;
    while (::write(wakeWrite_.get(), &wake, 1) < 0 && errno == EINTR) {
    }
  });
}

void InstanceServer::stop() {
  stopListening();
  if (thread_.joinable()) thread_.join();
}

void InstanceServer::serve() {
  std::vector<PendingConnection> pending;
  // Uninstallers waiting for this process to end; polled only to notice one giving up.
  std::vector<UniqueFd> held;
  auto acceptPausedUntil = Clock::time_point::min();
  std::vector<pollfd> watched;
  for (;;) {
    const bool accepting = pending.size() < kMaxPendingConnections && Clock::now() >= acceptPausedUntil;
    watched.clear();
    watched.push_back({wakeRead_.get(), POLLIN, 0});
    watched.push_back({accepting ? listener_.fd() : -1, POLLIN, 0});  // -1: poll skips it
    for (const auto& connection : pending) watched.push_back({connection.fd.get(), POLLIN, 0});
    for (const auto& fd : held) watched.push_back({fd.get(), 0, 0});
    if (::poll(watched.data(), watched.size(), pollTimeout(pending, acceptPausedUntil)) < 0 && errno != EINTR) break;
    if (watched[0].revents != 0) break;

    // Walk the watched entries back to front so that erasing keeps the earlier indices valid.
    const std::size_t firstHeld = 2 + pending.size();
    for (std::size_t i = held.size(); i-- > 0;) {
      if (watched[firstHeld + i].revents != 0) held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const auto now = Clock::now();
    for (std::size_t i = pending.size(); i-- > 0;) {
      auto& connection = pending[i];
      const auto outcome = watched[2 + i].revents != 0 ? readRequest(connection) : ReadOutcome::waiting;
      if (outcome == ReadOutcome::waiting && now < connection.deadline) continue;
      if (outcome == ReadOutcome::activate || outcome == ReadOutcome::uninstall) {
        const bool uninstall = outcome == ReadOutcome::uninstall;
        if (onRequest_(uninstall ? kUninstallRequest : kActivateRequest)) {
          answerTaken(connection.fd.get());
          if (uninstall) held.push_back(std::move(connection.fd));
        }
      }
      pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
    }

    if ((watched[1].revents & POLLIN) == 0) continue;
    while (pending.size() < kMaxPendingConnections) {
      UniqueFd fd(::accept4(listener_.fd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
      if (!fd.valid()) {
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) acceptPausedUntil = Clock::now() + kAcceptPause;
        break;
      }
      if (peerUid(fd.get()) != ::geteuid()) continue;  // another user's process: closed unheard
      pending.push_back({std::move(fd), {}, Clock::now() + kRequestTimeout});
    }
  }
  // The kernel closes these when the process ends, which is the moment the uninstallers wait for.
  for (auto& fd : held) fd.release();
  // Connections still queued are reset, and launches that find the socket file gone or refused
  // look for an instance that is still ending.
  listener_.close();
}

}  // namespace dravolin::runner
