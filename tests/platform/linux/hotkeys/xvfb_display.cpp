/*
 * Runs Xvfb in a forked child, blocks on a pipe until a display number or end-of-file arrives, and
 * terminates and reaps the child on destruction.
 */
#include "xvfb_display.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace dravolin::testing {

XvfbDisplay::XvfbDisplay() {
  int ends[2];
  if (pipe(ends) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(ends[0]);
    const std::string fd = std::to_string(ends[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1280x800x24",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // If the parent kept this write end open, the read loop would never see end-of-file when the
  // child exits early.
  close(ends[1]);
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  char c = 0;
  while (read(ends[0], &c, 1) == 1 && c != '\n') number += c;
  close(ends[0]);
  if (!number.empty()) name_ = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace dravolin::testing
