#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>
#include <thread>

#include "runner/linux/instance_socket.h"
#include "runner/linux/unique_fd.h"

namespace dravolin::runner {

// The running instance's end of the instance socket. A thread of its own accepts connections
// from processes of the same user, reads one request line from each and hands "activate" and
// "uninstall" to the handler; other lines are dropped, as are connections from other users,
// lines longer than kMaxRequestLine and clients silent for longer than kRequestTimeout.
// An uninstall connection is kept open for the rest of this process's life: its closing is
// what tells the uninstaller that the instance has ended.
class InstanceServer {
 public:
  using RequestHandler = std::function<void(std::string_view request)>;

  static constexpr std::size_t kMaxRequestLine = 64;  // bytes, line end included
  static constexpr std::size_t kMaxPendingConnections = 8;
  static constexpr std::chrono::milliseconds kRequestTimeout{2000};

  // Binds and listens at `socketPath` (see InstanceListener) and starts serving. The handler
  // runs on the server's thread. Throws std::system_error.
  InstanceServer(std::filesystem::path socketPath, RequestHandler onRequest);
  ~InstanceServer();
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

  // Removes the socket file, so later launches become the running instance, then ends the
  // thread; no handler call happens after this returns. Idempotent.
  void stop();

 private:
  void serve();

  InstanceListener listener_;
  RequestHandler onRequest_;
  UniqueFd wakeRead_;
  UniqueFd wakeWrite_;
  std::thread thread_;
};

}  // namespace dravolin::runner
