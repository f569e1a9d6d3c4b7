#include "platform/linux/events/linux_device_events.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "private_bus.h"

namespace dravolin {
namespace {

using testing::PrivateBus;

// Plays logind: owns its name on the bus and announces sleeping and waking up.
class FakeLogind {
 public:
  explicit FakeLogind(const std::string& address) {
    if (sd_bus_new(&bus_) < 0) return;
    sd_bus_set_address(bus_, address.c_str());
    sd_bus_set_bus_client(bus_, 1);
    ok_ = sd_bus_start(bus_) >= 0 && sd_bus_request_name(bus_, "org.freedesktop.login1", 0) >= 0;
  }
  ~FakeLogind() { sd_bus_flush_close_unref(bus_); }
  FakeLogind(const FakeLogind&) = delete;
  FakeLogind& operator=(const FakeLogind&) = delete;

  [[nodiscard]] bool ok() const { return ok_; }
  void prepareForSleep(bool goingToSleep) {
    sd_bus_emit_signal(bus_, "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", "b",
                       goingToSleep ? 1 : 0);
    sd_bus_flush(bus_);
  }

 private:
  sd_bus* bus_ = nullptr;
  bool ok_ = false;
};

class Reports {
 public:
  LinuxDeviceEvents::Report sink() {
    return [this](std::string_view kind) {
      const std::lock_guard lock(mutex_);
      kinds_.emplace_back(kind);
      changed_.notify_all();
    };
  }
  // Waits (bounded, in real time) for `count` reports.
  std::vector<std::string> waitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(5), [&] { return kinds_.size() >= count; });
    return kinds_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> kinds_;
};

TEST(LinuxDeviceEvents, WakingUpIsReportedAsResumeAndGoingToSleepIsNot) {
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
  Reports reports;
  LinuxDeviceEvents events(reports.sink(), {.udev = false, .busAddress = bus.address()});
  ASSERT_TRUE(events.waitUntilOpen(std::chrono::seconds(5)));
  ASSERT_TRUE(events.watchingWakeUps());
  FakeLogind logind(bus.address());
  ASSERT_TRUE(logind.ok());

  logind.prepareForSleep(true);
  logind.prepareForSleep(false);
  // Signals arrive in order, so once the wake-up is in, the sleep before it was seen and dropped.
  EXPECT_EQ(reports.waitFor(1), (std::vector<std::string>{"resume"}));
}

TEST(LinuxDeviceEvents, WithoutABusItStillEndsCleanly) {
  Reports reports;
  LinuxDeviceEvents events(reports.sink(), {.udev = false, .busAddress = "unix:path=/nonexistent/bus"});
  ASSERT_TRUE(events.waitUntilOpen(std::chrono::seconds(5)));
  EXPECT_FALSE(events.watchingWakeUps());
  EXPECT_FALSE(events.watchingDevices());
}

// A bus that takes the connection and never says a word, as a wedged one: the watcher is made
// and ended without waiting for it.
TEST(LinuxDeviceEvents, AWedgedBusHoldsUpNeitherConstructionNorTheEnd) {
  const auto path = std::filesystem::temp_directory_path() / ("dravolin-wedged-bus-" + std::to_string(getpid()));
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);  // never accepted: the connection waits in the backlog
  {
    Reports reports;
    LinuxDeviceEvents events(reports.sink(), {.udev = false, .busAddress = "unix:path=" + path.string()});
    EXPECT_FALSE(events.waitUntilOpen(std::chrono::milliseconds(200))) << "the bus never confirmed the match";
    EXPECT_FALSE(events.watchingWakeUps());
  }
  close(listener);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace dravolin
