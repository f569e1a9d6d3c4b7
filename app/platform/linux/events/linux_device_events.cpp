#include "platform/linux/events/linux_device_events.h"

#include <libudev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "platform/linux/sd_bus_poll.h"

namespace dravolin {
namespace {

constexpr const char* kLogin1 = "org.freedesktop.login1";
constexpr const char* kLogin1Path = "/org/freedesktop/login1";
constexpr const char* kLogin1Manager = "org.freedesktop.login1.Manager";

}  // namespace

struct LinuxDeviceEvents::BusCallbacks {
  // PrepareForSleep(true) comes before sleeping, PrepareForSleep(false) after waking up.
  static int onPrepareForSleep(sd_bus_message* message, void* userdata, sd_bus_error* /*error*/) {
    int goingToSleep = 0;
    if (sd_bus_message_read(message, "b", &goingToSleep) >= 0 && goingToSleep == 0) {
      static_cast<LinuxDeviceEvents*>(userdata)->report_("resume");
    }
    return 0;
  }

  // The bus's answer to the AddMatch call: only from now on are wake-ups seen.
  static int onMatchInstalled(sd_bus_message* message, void* userdata, sd_bus_error* /*error*/) {
    auto& events = *static_cast<LinuxDeviceEvents*>(userdata);
    events.watchingWakeUps_ = sd_bus_message_is_method_error(message, nullptr) == 0;
    events.settle(events.busSettled_);
    return 0;
  }
};

LinuxDeviceEvents::LinuxDeviceEvents(Report report, Sources sources) : report_(std::move(report)) {
  stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (stopFd_ < 0) return;
  thread_ = std::thread([this, sources = std::move(sources)] {
    if (sources.udev) openUdev();
    settle(udevSettled_);
    openBus(sources.busAddress);
    if (udevFd_ >= 0 || bus_ != nullptr) run();
  });
}

void LinuxDeviceEvents::settle(bool& source) {
  {
    const std::lock_guard lock(openMutex_);
    source = true;
  }
  opened_.notify_all();
}

bool LinuxDeviceEvents::waitUntilOpen(std::chrono::milliseconds limit) {
  std::unique_lock lock(openMutex_);
  return opened_.wait_for(lock, limit, [this] { return udevSettled_ && busSettled_; });
}

LinuxDeviceEvents::~LinuxDeviceEvents() {
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    (void)!write(stopFd_, &one, sizeof one);
    thread_.join();
  }
  sd_bus_slot_unref(wakeUpMatch_);
  // Not flushed: a wedged bus that takes nothing would hold the end up.
  sd_bus_close_unref(bus_);
  udev_monitor_unref(udevMonitor_);
  udev_unref(udev_);
  if (stopFd_ >= 0) close(stopFd_);
}

void LinuxDeviceEvents::openUdev() {
  udev_ = udev_new();
  if (udev_ == nullptr) return;
  // Events as udev has processed them, so the connector's sysfs files are up to date.
  udevMonitor_ = udev_monitor_new_from_netlink(udev_, "udev");
  if (udevMonitor_ == nullptr || udev_monitor_filter_add_match_subsystem_devtype(udevMonitor_, "drm", nullptr) < 0 ||
      udev_monitor_enable_receiving(udevMonitor_) < 0) {
    return;
  }
  udevFd_ = udev_monitor_get_fd(udevMonitor_);
  watchingDevices_ = true;
}

void LinuxDeviceEvents::openBus(const std::string& address) {
  sd_bus* bus = nullptr;
  int opened = 0;
  if (address.empty()) {
    opened = sd_bus_open_system(&bus);
  } else {
    opened = sd_bus_new(&bus);
    if (opened >= 0) opened = sd_bus_set_address(bus, address.c_str());
    if (opened >= 0) opened = sd_bus_set_bus_client(bus, 1);
    if (opened >= 0) opened = sd_bus_start(bus);
  }
  if (opened < 0 || sd_bus_match_signal_async(bus, &wakeUpMatch_, kLogin1, kLogin1Path, kLogin1Manager, "PrepareForSleep",
                                               BusCallbacks::onPrepareForSleep, BusCallbacks::onMatchInstalled,
                                               this) < 0) {
    sd_bus_flush_close_unref(bus);
    settle(busSettled_);
    return;
  }
  bus_ = bus;
}

void LinuxDeviceEvents::run() {
  for (;;) {
    if (bus_ != nullptr) drainBus();
    std::array<pollfd, 3> fds{};
    nfds_t count = 0;
    fds[count++] = pollfd{stopFd_, POLLIN, 0};
    if (udevFd_ >= 0) fds[count++] = pollfd{udevFd_, POLLIN, 0};
    int timeout = -1;
    if (bus_ != nullptr) {
      const int busEvents = sd_bus_get_events(bus_);
      fds[count++] = pollfd{sd_bus_get_fd(bus_), static_cast<short>(busEvents < 0 ? POLLIN : busEvents), 0};
      timeout = sdBusPollTimeoutMs(bus_);
    }
    if (poll(fds.data(), count, timeout) < 0 && errno != EINTR) return;
    if ((fds[0].revents & POLLIN) != 0) return;
    if (udevFd_ >= 0 && (fds[1].revents & POLLIN) != 0) drainUdev();
  }
}

void LinuxDeviceEvents::drainUdev() {
  bool changed = false;
  while (udev_device* device = udev_monitor_receive_device(udevMonitor_)) {
    changed = true;
    udev_device_unref(device);
  }
  if (changed) report_("device");
}

void LinuxDeviceEvents::drainBus() {
  while (sd_bus_process(bus_, nullptr) > 0) {
  }
}

}  // namespace dravolin
