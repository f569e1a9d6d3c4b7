#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

#include "runner/linux/instance_socket.h"
#include "runner/linux/unique_fd.h"

namespace dravolin::runner {

// The running instance's end of the instance socket. A thread of its own accepts connections
// from processes of the same user, reads one request line from each and hands "activate" and
// "uninstall" to the handler; other lines are dropped, as are connections from other users,
// lines longer than kMaxRequestLine and clients silent for longer than kRequestTimeout.
// A request the handler takes is answered with kTakenAnswer; one it refuses is closed
// unanswered. An uninstall connection is then kept open for the rest of this process's life:
// its closing is what tells the uninstaller that the instance has ended.
class InstanceServer {
 public:
  // Returns whether the request was taken.
  using RequestHandler = std::function<bool(std::string_view request)>;

  static constexpr std::size_t kMaxRequestLine = 64;  // bytes, line end included
  static constexpr std::size_t kMaxPendingConnections = 8;
  static constexpr std::chrono::milliseconds kRequestTimeout{2000};

  // Binds and listens at `socketPath` (see InstanceListener) and starts serving. The handler
  // runs on the server's thread. Throws std::system_error.
  InstanceServer(std::filesystem::path socketPath, RequestHandler onRequest);
  ~InstanceServer();
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

  // Removes the socket file, so that later launches no longer find this instance, and has
  // the thread stop listening and close the connections whose requests it has not taken:
  // their launches learn that this instance is ending. Kept uninstall connections stay open.
  // Any thread may call it, the handler included; a handler call may still be under way when
  // it returns. Idempotent.
  void stopListening();
  // Stops listening and ends the thread; no handler call happens after this returns. Not from
  // the handler. Idempotent.
  void stop();

 private:
  void serve();

  InstanceListener listener_;
  RequestHandler onRequest_;
  UniqueFd wakeRead_;
  UniqueFd wakeWrite_;
  std::once_flag stopListeningOnce_;
  std::thread thread_;
};

}  // namespace dravolin::runner
