#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace dravolin::testing {

// A private message bus of our own (dbus-daemon), so a test needs neither the system bus nor
// the session's, nor the services on them.
class PrivateBus {
 public:
  PrivateBus() {
    int addressPipe[2];
    if (pipe(addressPipe) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(addressPipe[1], STDOUT_FILENO);
      close(addressPipe[0]);
      execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr);
      _exit(127);
    }
    close(addressPipe[1]);
    char buffer[512];
    const auto got = read(addressPipe[0], buffer, sizeof buffer - 1);
    close(addressPipe[0]);
    if (got > 0) address_.assign(buffer, static_cast<std::size_t>(got));
    while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r')) address_.pop_back();
  }
  ~PrivateBus() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  [[nodiscard]] const std::string& address() const { return address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
};

}  // namespace dravolin::testing
