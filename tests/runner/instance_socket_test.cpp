#include "runner/linux/instance_socket.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "stale_socket.h"
#include "temp_folder.h"

namespace dravolin::runner {
namespace {

TEST(InstanceSocket, NobodyListensWhenTheFileIsMissingOrStale) {
  const TempFolder temp;
  const auto path = temp.path() / "instance.sock";
  EXPECT_FALSE(connectToInstance(path).has_value());
  leaveStaleSocket(path);
  ASSERT_TRUE(std::filesystem::is_socket(path));
  EXPECT_FALSE(connectToInstance(path).has_value());

  const InstanceListener listener(path);  // replaces the stale file
  EXPECT_TRUE(connectToInstance(path).has_value());
}

TEST(InstanceSocket, AListenerRemovesOnlyItsOwnSocketFile) {
  const TempFolder temp;
  const auto path = temp.path() / "instance.sock";
  InstanceListener first(path);
  std::filesystem::remove(path);  // someone deleted it; a later launch took the path
  {
    const InstanceListener second(path);
    first.unlinkSocketFile();
    EXPECT_TRUE(connectToInstance(path).has_value()) << "the first listener removed the second's file";
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(InstanceSocket, RefusesAPathTooLongForASocketAddress) {
  const std::filesystem::path path = "/tmp/" + std::string(sizeof(sockaddr_un::sun_path), 'k');
  EXPECT_THROW(connectToInstance(path), std::system_error);
  EXPECT_THROW(InstanceListener{path}, std::system_error);
}

TEST(InstanceSocket, WaitForCloseTellsAClosedPeerFromATimeout) {
  std::array<int, 2> pair{};
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair.data()), 0);
  UniqueFd mine(pair[0]);
  UniqueFd theirs(pair[1]);
  ASSERT_EQ(::send(theirs.get(), "x", 1, MSG_NOSIGNAL), 1);  // stray bytes are not a close
  EXPECT_FALSE(waitForClose(mine.get(), std::chrono::milliseconds(30)));
  theirs.reset();
  EXPECT_TRUE(waitForClose(mine.get(), std::chrono::milliseconds(1000)));
  EXPECT_FALSE(sendRequest(mine.get(), kActivateRequest));
}

TEST(InstanceSocket, AwaitAnswerTellsTakenFromClosedAndSilent) {
  struct Case {
    std::string_view sent;
    bool closeAfter;
    Answer answer;
  };
  for (const auto& [sent, closeAfter, answer] : std::initializer_list<Case>{
           {"ok\n", false, Answer::taken},
           {"ok\n", true, Answer::taken},  // an activation's connection ends right after
           {"", true, Answer::closed},
           {"ok", true, Answer::closed},  // cut short
           {"no\n", false, Answer::closed},
           {"okay\n", false, Answer::closed},
           {"", false, Answer::silent},
           {"ok", false, Answer::silent},
       }) {
    std::array<int, 2> pair{};
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair.data()), 0);
    const UniqueFd mine(pair[0]);
    UniqueFd theirs(pair[1]);
    ASSERT_EQ(::send(theirs.get(), sent.data(), sent.size(), MSG_NOSIGNAL), static_cast<ssize_t>(sent.size()));
    if (closeAfter) theirs.reset();
    EXPECT_EQ(awaitAnswer(mine.get(), std::chrono::milliseconds(50)), answer)
        << '"' << sent << '"' << (closeAfter ? " then closed" : "");
  }
}

// Someone else's process listening at our path must not receive our requests.
TEST(InstanceSocket, RefusesAnInstanceOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
  const TempFolder temp;
  ASSERT_EQ(::chmod(temp.path().c_str(), 0777), 0);
  const auto path = temp.path() / "instance.sock";
  std::array<int, 2> ready{};
  ASSERT_EQ(::pipe(ready.data()), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only async-signal-safe calls here: the parent may have had threads.
    if (::setuid(4242) != 0) ::_exit(2);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 4) != 0) ::_exit(3);
    ::chmod(path.c_str(), 0777);
    if (::write(ready[1], "r", 1) != 1) ::_exit(4);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char signal = 0;
  ASSERT_EQ(::read(ready[0], &signal, 1), 1) << "the other user's listener did not start";
  ::close(ready[0]);
  EXPECT_THROW(connectToInstance(path), ForeignInstanceError);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

}  // namespace
}  // namespace dravolin::runner
