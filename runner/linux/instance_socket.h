#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "runner/linux/unique_fd.h"

namespace dravolin::runner {

// The requests a launch sends to the running instance, one line each.
inline constexpr std::string_view kActivateRequest = "activate";
inline constexpr std::string_view kUninstallRequest = "uninstall";
// The instance's answer, one line, once the application has the request or will get it when
// it attaches. An instance that is shutting down closes the connection unanswered instead.
inline constexpr std::string_view kTakenAnswer = "ok";

// The socket path answers, but the process behind it runs as another user.
class ForeignInstanceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user id of the process at the other end of a connected local socket, or nullopt when
// the system cannot tell.
std::optional<uid_t> peerUid(int fd);
// The process at the other end; for a connection to a listener, the one that listened.
std::optional<pid_t> peerPid(int fd);

// Connects to the instance listening at `socketPath`. nullopt when nobody listens: no socket
// file, or a stale one left by an instance that ended without removing it. Throws
// ForeignInstanceError when the listener is not geteuid(), std::system_error on other faults.
// Neither connecting nor sending on the result can block for more than a few seconds.
std::optional<UniqueFd> connectToInstance(const std::filesystem::path& socketPath);

// Sends `request` and a line end; false when the connection is gone (the instance is ending).
bool sendRequest(int fd, std::string_view request);

enum class Answer {
  taken,   // kTakenAnswer arrived
  closed,  // the connection ended without it: the instance did not take the request
  silent,  // nothing within the time allowed
};

// Waits for the instance's answer to a request sent on `fd`.
Answer awaitAnswer(int fd, std::chrono::milliseconds timeout);

// Waits until the other end closes the connection or `timeout` passes; true when it closed.
bool waitForClose(int fd, std::chrono::milliseconds timeout);

// A listening socket bound to a path, and the identity of the file the bind created, so that
// it is removed only while it is still ours.
class InstanceListener {
 public:
  // Removes a stale socket file at `socketPath` (the caller has made sure nobody listens
  // there), binds and listens. Throws std::system_error.
  explicit InstanceListener(std::filesystem::path socketPath);
  InstanceListener(const InstanceListener&) = delete;
  InstanceListener& operator=(const InstanceListener&) = delete;
  ~InstanceListener();

  [[nodiscard]] int fd() const { return fd_.get(); }
  // Removes the socket file if it is still the one we bound (another instance may have
  // replaced it after someone deleted ours). Later launches then no longer find us.
  void unlinkSocketFile();
  // Stops listening: connections still waiting in the backlog are reset.
  void close() { fd_.reset(); }

 private:
  std::filesystem::path socketPath_;
  UniqueFd fd_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  bool linked_ = false;
};

}  // namespace dravolin::runner
