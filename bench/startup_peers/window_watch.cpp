// Launches a program on the X server named by DISPLAY and reports what a user would see, one
// "name value" pair per line, timed from just before the launch:
//   mapped_ms       its first top-level window of at least 100 x 100 pixels is mapped
//   first_frame_ms  a few rows across that window first show something other than black
//                   (start the server with a black root, Xvfb -br, so that an unpainted
//                   window reads as black)
//   rss_kb          resident memory of the program and its children 5 s after the mapping
//   peak_rss_kb     their peak resident memory up to then
// then ends the program. bench/startup_peers.sh runs it for the application and a peer.
//
// Usage: dravolin_window_watch PROGRAM [ARGS...]

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMinimumWindowSide = 100;
constexpr auto kGiveUpAfter = std::chrono::seconds(30);
constexpr auto kHoldAfterMapping = std::chrono::seconds(5);
constexpr auto kPollInterval = std::chrono::milliseconds(2);
constexpr int kSampledRows = 7;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> owned(Reply* reply) {
  return ReplyPtr<Reply>(reply, &std::free);
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The program under watch, ended with this tool whichever way it ends.
pid_t launched = 0;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "dravolin_window_watch: %s\n", message.c_str());
  if (launched > 0) kill(-launched, SIGKILL);
  std::exit(1);
}

struct Size {
  int width = 0;
  int height = 0;
};

std::optional<Size> windowSize(xcb_connection_t* connection, xcb_window_t window) {
  auto geometry = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  if (!geometry) return std::nullopt;
  return Size{geometry->width, geometry->height};
}

// A few rows across the window, as 32-bit words with the alpha byte masked off (how Xvfb
// stores depths 24 and 32); empty when the window cannot be read.
std::vector<std::uint32_t> sampleRows(xcb_connection_t* connection, xcb_window_t window, Size size) {
  std::vector<std::uint32_t> pixels;
  for (int row = 1; row <= kSampledRows; ++row) {
    const auto y = static_cast<std::int16_t>(size.height * row / (kSampledRows + 1));
    auto image = owned(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, y, static_cast<std::uint16_t>(size.width), 1,
                      ~0u),
        nullptr));
    if (!image || image->depth < 24) return {};
    const std::uint8_t* data = xcb_get_image_data(image.get());
    const int words = xcb_get_image_data_length(image.get()) / 4;
    for (int i = 0; i < words; ++i) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, data + 4 * i, 4);
      pixels.push_back(pixel & 0x00FFFFFFu);
    }
  }
  return pixels;
}

std::set<pid_t> processTree(pid_t root) {
  std::set<pid_t> tree{root};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      const std::string name = entry.path().filename();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream stat(entry.path() / "stat");
      std::string line;
      if (!std::getline(stat, line)) continue;
      // pid (comm) state ppid ...: the name may hold spaces and parentheses, so read after the last ')'.
      std::istringstream rest(line.substr(line.rfind(')') + 2));
      char state = 0;
      pid_t parent = 0;
      rest >> state >> parent;
      if (tree.contains(parent) && tree.insert(static_cast<pid_t>(std::stol(name))).second) grew = true;
    }
  }
  return tree;
}

long statusKilobytes(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
  }
  return 0;
}

pid_t launch(char** argv) {
  const pid_t pid = fork();
  if (pid < 0) fail("cannot fork");
  if (pid == 0) {
    setpgid(0, 0);
    execvp(argv[0], argv);
    std::fprintf(stderr, "dravolin_window_watch: cannot start %s: %s\n", argv[0], std::strerror(errno));
    _exit(127);
  }
  setpgid(pid, pid);
  launched = pid;
  return pid;
}

bool exited(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

void end(pid_t pid) {
  kill(-pid, SIGTERM);
  const auto deadline = Clock::now() + std::chrono::seconds(3);
  while (!exited(pid)) {
    if (Clock::now() > deadline) {
      kill(-pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The first top-level window of a useful size the program maps.
xcb_window_t waitForMapping(xcb_connection_t* connection, pid_t pid, Clock::time_point start) {
  pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
  while (Clock::now() - start < kGiveUpAfter) {
    while (auto* event = xcb_poll_for_event(connection)) {
      const auto owner = owned(event);
      if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
      if (map->override_redirect) continue;
      const auto size = windowSize(connection, map->window);
      if (size && size->width >= kMinimumWindowSide && size->height >= kMinimumWindowSide) return map->window;
    }
    if (xcb_connection_has_error(connection)) fail("lost the X connection");
    if (exited(pid)) fail("the program ended before it showed a window");
    poll(&descriptor, 1, 20);
  }
  fail("no window within 30 s");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("Usage: dravolin_window_watch PROGRAM [ARGS...]\n", stderr);
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) fail("cannot connect to the X server in DISPLAY");
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  // Checked, so the selection is in force before the program starts.
  if (auto error = owned(xcb_request_check(
          connection, xcb_change_window_attributes_checked(connection, screen->root, XCB_CW_EVENT_MASK, &mask)))) {
    fail("cannot watch the root window");
  }

  const auto start = Clock::now();
  const pid_t pid = launch(argv + 1);
  const xcb_window_t window = waitForMapping(connection, pid, start);
  const double mappedMs = millisecondsSince(start);
  const auto mappedAt = Clock::now();

  const auto size = windowSize(connection, window);
  if (!size) fail("the window went away before it showed anything");
  std::optional<double> firstFrameMs;
  while (!firstFrameMs && Clock::now() - start < kGiveUpAfter) {
    const auto pixels = sampleRows(connection, window, *size);
    if (pixels.empty()) fail("the window went away before it showed anything");
    if (std::ranges::any_of(pixels, [](std::uint32_t pixel) { return pixel != 0; })) firstFrameMs = millisecondsSince(start);
    else std::this_thread::sleep_for(kPollInterval);
  }
  if (!firstFrameMs) fail("the window showed nothing within 30 s");

  std::this_thread::sleep_for(mappedAt + kHoldAfterMapping - Clock::now());
  long rss = 0;
  long peak = 0;
  for (const pid_t member : processTree(pid)) {
    rss += statusKilobytes(member, "VmRSS");
    peak += statusKilobytes(member, "VmHWM");
  }
  end(pid);
  xcb_disconnect(connection);

  std::printf("mapped_ms %.1f\nfirst_frame_ms %.1f\nrss_kb %ld\npeak_rss_kb %ld\n", mappedMs, *firstFrameMs, rss, peak);
  return 0;
}
