#include "runner/linux/instance_server.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"

namespace dravolin::runner {
namespace {

using namespace std::chrono_literals;

// Collects what the server hands over, from the server's thread, and takes it or not as told.
class RequestLog {
 public:
  InstanceServer::RequestHandler handler() {
    return [this](std::string_view request) {
      const std::lock_guard lock(mutex_);
      requests_.emplace_back(request);
      changed_.notify_all();
      if (onRequest_) onRequest_();
      return taking_;
    };
  }
  void setTaking(bool taking) {
    const std::lock_guard lock(mutex_);
    taking_ = taking;
  }
  // Runs on the server's thread inside each handler call.
  void setOnRequest(std::function<void()> action) {
    const std::lock_guard lock(mutex_);
    onRequest_ = std::move(action);
  }
  // The requests once there are `count` of them, or what arrived within `timeout`.
  std::vector<std::string> waitFor(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
    return requests_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> requests_;
  bool taking_ = true;
  std::function<void()> onRequest_;
};

class InstanceServerTest : public ::testing::Test {
 protected:
  UniqueFd connect() {
    auto fd = connectToInstance(socketPath_);
    EXPECT_TRUE(fd.has_value());
    return fd ? std::move(*fd) : UniqueFd();
  }
  static void sendRaw(const UniqueFd& fd, std::string_view bytes) {
    ASSERT_EQ(::send(fd.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }

  TempFolder temp_;
  std::filesystem::path socketPath_ = temp_.path() / "instance.sock";
  RequestLog log_;
  InstanceServer server_{socketPath_, log_.handler()};
};

TEST_F(InstanceServerTest, DeliversActivateAndUninstallEvenWhenTheLineArrivesInPieces) {
  const auto activate = connect();
  sendRaw(activate, "acti");
  std::this_thread::sleep_for(20ms);
  sendRaw(activate, "vate\nuninstall\n");  // one request per connection: the rest is ignored
  EXPECT_EQ(log_.waitFor(1, 2s), std::vector<std::string>{"activate"});
  EXPECT_TRUE(waitForClose(activate.get(), 2s)) << "an activation's connection ends once it is read";

  const auto uninstall = connect();
  EXPECT_TRUE(sendRequest(uninstall.get(), kUninstallRequest));
  EXPECT_EQ(log_.waitFor(2, 2s), (std::vector<std::string>{"activate", "uninstall"}));
}

TEST_F(InstanceServerTest, DropsWhatIsNotAWholeKnownLine) {
  for (const std::string& bytes : {std::string("ping\n"), std::string("ACTIVATE\n"), std::string("activate\r\n"),
                                   std::string("activate"),  // closed before the line ended
                                   std::string(InstanceServer::kMaxRequestLine, 'a'),
                                   "activate" + std::string(InstanceServer::kMaxRequestLine, ' ') + "\n"}) {
    const auto fd = connect();
    sendRaw(fd, bytes);
    ::shutdown(fd.get(), SHUT_WR);
    EXPECT_TRUE(waitForClose(fd.get(), 2s)) << "still open after " << bytes.size() << " bytes";
  }
  EXPECT_TRUE(log_.waitFor(1, 0ms).empty());
  const auto activate = connect();
  sendRequest(activate.get(), kActivateRequest);
  EXPECT_EQ(log_.waitFor(1, 2s), std::vector<std::string>{"activate"});
}

TEST_F(InstanceServerTest, ASilentClientNeitherHoldsUpOthersNorStaysForever) {
  const auto silent = connect();
  const auto start = std::chrono::steady_clock::now();
  const auto activate = connect();
  sendRequest(activate.get(), kActivateRequest);
  EXPECT_EQ(log_.waitFor(1, 500ms), std::vector<std::string>{"activate"});
  EXPECT_TRUE(waitForClose(silent.get(), InstanceServer::kRequestTimeout + 2s));
  EXPECT_GE(std::chrono::steady_clock::now() - start, InstanceServer::kRequestTimeout - 100ms);
}

TEST_F(InstanceServerTest, ServesAgainOnceSilentClientsFillingEverySlotTimeOut) {
  std::vector<UniqueFd> silent;
  for (std::size_t i = 0; i < InstanceServer::kMaxPendingConnections; ++i) silent.push_back(connect());
  std::this_thread::sleep_for(50ms);  // let the server take them all
  const auto activate = connect();
  sendRequest(activate.get(), kActivateRequest);
  EXPECT_EQ(log_.waitFor(1, InstanceServer::kRequestTimeout + 2s), std::vector<std::string>{"activate"});
}

TEST_F(InstanceServerTest, StopRemovesTheSocketButKeepsUninstallConnectionsOpen) {
  const auto uninstall = connect();
  sendRequest(uninstall.get(), kUninstallRequest);
  ASSERT_EQ(log_.waitFor(1, 2s).size(), 1u);
  server_.stop();
  EXPECT_FALSE(std::filesystem::exists(socketPath_));
  EXPECT_FALSE(connectToInstance(socketPath_).has_value());
  // Only the end of this process may close it: that is what the uninstaller waits for.
  EXPECT_FALSE(waitForClose(uninstall.get(), 100ms));
}

// A launch that is not answered knows the instance will not show up, and waits for it to end;
// an uninstaller whose request was taken waits for the connection to close.
TEST_F(InstanceServerTest, AnswersTakenRequestsAndClosesRefusedOnesUnanswered) {
  struct Case {
    std::string_view request;
    bool taking;
    Answer answer;
    bool keptOpen;
  };
  for (const auto& [request, taking, answer, keptOpen] : std::initializer_list<Case>{
           {kActivateRequest, true, Answer::taken, false},
           {kActivateRequest, false, Answer::closed, false},
           {kUninstallRequest, true, Answer::taken, true},
           {kUninstallRequest, false, Answer::closed, false},
       }) {
    log_.setTaking(taking);
    const auto fd = connect();
    ASSERT_TRUE(sendRequest(fd.get(), request));
    EXPECT_EQ(awaitAnswer(fd.get(), 2s), answer) << request << (taking ? " taken" : " refused");
    EXPECT_EQ(waitForClose(fd.get(), keptOpen ? 100ms : 2s), !keptOpen) << request << (taking ? " taken" : " refused");
  }
}

TEST_F(InstanceServerTest, StopListeningFromTheHandlerClosesWhatItHasNotTakenUnanswered) {
  const auto queued = connect();  // has not sent its request yet
  log_.setOnRequest([this] { server_.stopListening(); });
  const auto activate = connect();
  ASSERT_TRUE(sendRequest(activate.get(), kActivateRequest));
  EXPECT_EQ(awaitAnswer(activate.get(), 2s), Answer::taken) << "the request under way when listening stopped was taken";
  // Well before kRequestTimeout would have dropped it.
  EXPECT_EQ(awaitAnswer(queued.get(), InstanceServer::kRequestTimeout / 2), Answer::closed);
  EXPECT_FALSE(std::filesystem::exists(socketPath_));
  EXPECT_FALSE(connectToInstance(socketPath_).has_value());
  EXPECT_EQ(log_.waitFor(2, 100ms).size(), 1u);
}

TEST_F(InstanceServerTest, IgnoresProcessesOfOtherUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  ASSERT_EQ(::chmod(temp_.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(socketPath_.c_str(), 0777), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child exits 0 once the server has closed its connection unheard.
    ::alarm(5);  // a server that never closes ends the child with a signal
    if (::setuid(4242) != 0) ::_exit(2);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath_.c_str(), socketPath_.native().size() + 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) ::_exit(3);
    if (::send(fd, "activate\n", 9, MSG_NOSIGNAL) != 9) ::_exit(0);  // already closed
    char byte = 0;
    ::_exit(::recv(fd, &byte, 1, 0) <= 0 ? 0 : 4);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_TRUE(log_.waitFor(1, 100ms).empty());
}

}  // namespace
}  // namespace dravolin::runner
