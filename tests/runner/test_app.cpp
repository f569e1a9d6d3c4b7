// A stand-in application library for the runner's process tests. It appends to the file named
// by KELVANE_TEST_EVENTS: "run" and its arguments, then "<channel> <event>" for each event,
// "detached" once it has detached from the runner's channels (after an "uninstall" event, or
// when none arrived within KELVANE_TEST_LIFETIME_MS, default 10000), then, after a shutdown
// of KELVANE_TEST_EXIT_DELAY_MS, "exit" just before it returns. It returns
// KELVANE_TEST_EXIT_CODE (default 0) after an uninstall, 99 otherwise; run without channels
// (for --help or --version) it returns 0 at once.
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "contract/kelvane_app.h"

namespace {

int numberFromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : fallback;
}

struct Recorder {
  std::mutex mutex;
  std::condition_variable uninstallArrived;
  bool uninstall = false;

  void append(const std::string& line) {
    const char* path = std::getenv("KELVANE_TEST_EVENTS");
    if (path == nullptr) return;
    std::ofstream(path, std::ios::app) << line << '\n' << std::flush;
  }
};

void onEvent(void* context, const char* channel, const char* event) {
  auto& recorder = *static_cast<Recorder*>(context);
  const std::lock_guard lock(recorder.mutex);
  recorder.append(std::string(channel) + ' ' + event);
  if (std::strcmp(event, "uninstall") == 0) {
    recorder.uninstall = true;
    recorder.uninstallArrived.notify_all();
  }
}

}  // namespace

extern "C" int kelvane_app_run(int argc, char** argv, const KelvaneEventChannels* channels) {
  Recorder recorder;
  std::string runLine = "run";
  for (int i = 0; i < argc; ++i) runLine += ' ' + std::string(argv[i]);
  recorder.append(runLine);
  // Run for text only (--help, --version): no channels, nothing to wait for.
  if (channels == nullptr) return 0;

  channels->attach(channels->runnerContext, onEvent, &recorder);
  bool uninstalled = false;
  {
    std::unique_lock lock(recorder.mutex);
    const auto lifetime = std::chrono::milliseconds(numberFromEnvironment("KELVANE_TEST_LIFETIME_MS", 10000));
    uninstalled = recorder.uninstallArrived.wait_for(lock, lifetime, [&] { return recorder.uninstall; });
  }
  channels->detach(channels->runnerContext);
  recorder.append("detached");

  // Shutting down takes a while; uninstallers and later launches must wait for it.
  std::this_thread::sleep_for(std::chrono::milliseconds(numberFromEnvironment("KELVANE_TEST_EXIT_DELAY_MS", 0)));
  recorder.append("exit");
  return uninstalled ? numberFromEnvironment("KELVANE_TEST_EXIT_CODE", 0) : 99;
}
