#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

struct udev;
struct udev_monitor;
struct sd_bus;
struct sd_bus_slot;

namespace dravolin {

// Where LinuxDeviceEvents listens.
struct LinuxDeviceEventSources {
  bool udev = true;
  std::string busAddress;  // the D-Bus to watch for wake-ups; "" is the system bus
};

// Watches what changes the monitors below the display server and reports it in the words of
// the display event channel: a DRM connector added, removed or changed (from udev) as
// "device", the system waking from sleep (logind's PrepareForSleep(false) on D-Bus) as
// "resume". Either source may be missing (no udev daemon in a container, no system bus); the
// other still works. Runs one thread of its own, which also opens both sources: connecting to a
// message bus and asking it for the signal are round trips a wedged bus can hold for long, so
// constructing never waits for them (the signal match is asked for without waiting for its
// reply). `report` is called on that thread.
class LinuxDeviceEvents {
 public:
  using Report = std::function<void(std::string_view channelValue)>;
  using Sources = LinuxDeviceEventSources;

  explicit LinuxDeviceEvents(Report report, Sources sources = {});
  ~LinuxDeviceEvents();
  LinuxDeviceEvents(const LinuxDeviceEvents&) = delete;
  LinuxDeviceEvents& operator=(const LinuxDeviceEvents&) = delete;

  // Waits at most `limit` until both sources have been opened or given up on (for the bus: the
  // match confirmed or refused); whether that happened.
  bool waitUntilOpen(std::chrono::milliseconds limit);
  [[nodiscard]] bool watchingDevices() const { return watchingDevices_; }
  [[nodiscard]] bool watchingWakeUps() const { return watchingWakeUps_; }

 private:
  struct BusCallbacks;  // sd-bus's calls into this object, in its own types
  friend struct BusCallbacks;
  void openUdev();
  void openBus(const std::string& address);
  void settle(bool& source);
  void run();
  void drainUdev();
  void drainBus();

  Report report_;
  int stopFd_ = -1;
  udev* udev_ = nullptr;
  udev_monitor* udevMonitor_ = nullptr;
  int udevFd_ = -1;
  sd_bus* bus_ = nullptr;
  sd_bus_slot* wakeUpMatch_ = nullptr;
  std::atomic<bool> watchingDevices_{false};
  std::atomic<bool> watchingWakeUps_{false};
  std::mutex openMutex_;
  std::condition_variable opened_;
  bool udevSettled_ = false;  // guarded by openMutex_
  bool busSettled_ = false;   // guarded by openMutex_
  std::thread thread_;
};

}  // namespace dravolin
