#pragma once

#include <systemd/sd-bus.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>


namespace dravolin::testing {

// Plays the desktop portal's GlobalShortcuts interface on a bus: owns its name, answers
// CreateSession and BindShortcuts through Request objects' Response signals (granting every
// shortcut but those it is told to refuse, or cancelled as a user would), keeps what it was
// asked, and sends Activated and Deactivated when the test says. Runs a thread of its own.
class StandInPortal {
 public:
  struct BindCall {
    std::string session;
    std::vector<std::pair<std::string, std::string>> shortcuts;  // id, preferred trigger
  };

  explicit StandInPortal(const std::string& address);
  ~StandInPortal();
  StandInPortal(const StandInPortal&) = delete;
  StandInPortal& operator=(const StandInPortal&) = delete;

  [[nodiscard]] bool ok() const { return ok_; }
  // How the next binds are answered: these ids left out, or the whole request cancelled.
  void refuse(std::set<std::string> ids);
  void cancelBinds(bool cancel);

  [[nodiscard]] std::vector<BindCall> binds() const;
  [[nodiscard]] std::vector<std::string> closedSessions() const;
  // The session of the last bind, where presses are sent.
  [[nodiscard]] std::string lastSession() const;

  void activate(const std::string& session, const std::string& id);
  void deactivate(const std::string& session, const std::string& id);

 private:
  static int onMessage(sd_bus_message* message, void* userdata, sd_bus_error* error);
  int handle(sd_bus_message* message);
  int createSession(sd_bus_message* message);
  int bindShortcuts(sd_bus_message* message);
  void emitPress(const char* member, const std::string& session, const std::string& id);
  void run();

  sd_bus* bus_ = nullptr;
  sd_bus_slot* objects_ = nullptr;
  bool ok_ = false;
  int stopFd_ = -1;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;  // the bus and everything below
  std::set<std::string> refused_;
  bool cancel_ = false;
  std::vector<BindCall> binds_;
  std::vector<std::string> closedSessions_;
  std::thread thread_;
};

}  // namespace dravolin::testing
