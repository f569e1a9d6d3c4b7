#pragma once

#include <functional>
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
// other still works. Runs one thread of its own, on which `report` is called.
class LinuxDeviceEvents {
 public:
  using Report = std::function<void(std::string_view channelValue)>;
  using Sources = LinuxDeviceEventSources;

  explicit LinuxDeviceEvents(Report report, Sources sources = {});
  ~LinuxDeviceEvents();
  LinuxDeviceEvents(const LinuxDeviceEvents&) = delete;
  LinuxDeviceEvents& operator=(const LinuxDeviceEvents&) = delete;

  [[nodiscard]] bool watchingDevices() const { return udevFd_ >= 0; }
  [[nodiscard]] bool watchingWakeUps() const { return bus_ != nullptr; }

 private:
  void openUdev();
  void openBus(const std::string& address);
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
  std::thread thread_;
};

}  // namespace dravolin
