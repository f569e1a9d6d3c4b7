// kelvane on Linux: answers the uninstall switch, keeps one running instance per user, and
// runs the application library from the "data" folder beside the executable.
#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runner/common/uninstall_switch.h"
#include "runner/linux/app_library.h"
#include "runner/linux/event_channels.h"
#include "runner/linux/instance_folder.h"
#include "runner/linux/instance_server.h"
#include "runner/linux/instance_socket.h"

namespace dravolin::runner {
namespace {

constexpr std::string_view kSocketName = "instance.sock";
constexpr std::string_view kLockName = "instance.lock";
constexpr std::string_view kAppLibrary = "data/libapp.so";
// Deciding takes a few system calls; only a stopped launch holds the lock longer.
constexpr std::chrono::milliseconds kLockTimeout{5000};
constexpr std::chrono::milliseconds kUninstallWait{10000};
// A live instance answers at once; only a stopped one keeps a launch waiting this long.
constexpr std::chrono::milliseconds kAnswerTimeout{5000};
// Quitting takes well under a second. An instance still ending after this is stuck, and one
// started beside it could fight it over the monitors.
constexpr std::chrono::milliseconds kEndingWait{5000};

using Clock = std::chrono::steady_clock;

void report(std::string_view message) { std::cerr << "kelvane: " << message << '\n'; }

std::chrono::milliseconds timeLeft(Clock::time_point deadline) {
  return std::max(std::chrono::milliseconds(0), std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()));
}

std::string describeInstance(const std::filesystem::path& folder) {
  const auto owner = instanceLockOwner(folder / kLockName);
  return owner ? "the running instance (process " + std::to_string(*owner) + ")" : std::string("the running instance");
}

// What a launch finds under the folder lock.
struct Finding {
  std::optional<UniqueFd> instance;  // connected to the running instance
  bool ending = false;               // nobody listens, but the last instance has not ended yet
};

// When no instance runs or is ending, calls `becomeInstance`, which binds the server before the
// folder lock is released, and keeps the instance lock for the rest of this process.
Finding findRunningInstance(const std::filesystem::path& folder, const std::function<void()>& becomeInstance) {
  const FolderLock lock(folder, kLockTimeout);
  if (auto instance = connectToInstance(folder / kSocketName)) return {std::move(instance), false};
  auto instanceLock = InstanceLock::tryAcquire(folder / kLockName);
  if (!instanceLock) return {std::nullopt, true};
  becomeInstance();  // when it throws, the lock goes with it
  std::move(*instanceLock).holdUntilExit();
  return {};
}

// Hands this launch to the running instance, or makes it the instance once one that is
// shutting down has ended. nullopt when it has become the instance, else the exit code.
std::optional<int> activateRunningInstance(const std::filesystem::path& folder, const std::function<void()>& becomeInstance) {
  const auto deadline = Clock::now() + kEndingWait;
  std::optional<pid_t> closedUnanswered;
  for (;;) {
    auto finding = findRunningInstance(folder, becomeInstance);
    if (!finding.instance && !finding.ending) return std::nullopt;
    if (finding.instance) {
      const int fd = finding.instance->get();
      const auto pid = peerPid(fd);
      // The same process closing on us again without answering, though it has not ended:
      // a runner from before answers existed, which took the first request.
      if (pid && pid == closedUnanswered) return 0;
      const Answer answer = sendRequest(fd, kActivateRequest) ? awaitAnswer(fd, kAnswerTimeout) : Answer::closed;
      if (answer == Answer::taken) return 0;
      if (answer == Answer::silent) {
        report(describeInstance(folder) + " does not answer; it may be stopped");
        return 1;
      }
      closedUnanswered = pid;  // it is shutting down
    }
    if (!waitForInstanceEnd(folder / kLockName, timeLeft(deadline)) || Clock::now() >= deadline) {
      report(describeInstance(folder) + " is still shutting down after " + std::to_string(kEndingWait.count() / 1000) +
             " s; start kelvane again once it has ended");
      return 1;
    }
  }
}

int requestUninstall() {
  const auto deadline = Clock::now() + kUninstallWait;
  try {
    const auto folder = prepareInstanceFolder();
    // A send that fails means the instance is already going away, which is what we want.
    const auto instance = connectToInstance(folder / kSocketName);
    if (instance && sendRequest(instance->get(), kUninstallRequest)) waitForClose(instance->get(), timeLeft(deadline));
    // An instance that is shutting down has stopped listening, or closes the request unanswered;
    // its lock is what lasts until the process has ended.
    if (!waitForInstanceEnd(folder / kLockName, timeLeft(deadline))) report(describeInstance(folder) + " has not ended yet");
  } catch (const ForeignInstanceError& error) {
    report(error.what());
    return 1;
  } catch (const std::exception& error) {
    report(std::string("cannot reach a running instance: ") + error.what());
  }
  return 0;
}

// The channels as the application sees them. Its detach is for good and ends listening, so
// that a later launch starts the next instance rather than activating one that is going away.
class AppChannels {
 public:
  AppChannels(EventChannels& channels, const std::unique_ptr<InstanceServer>& server) : channels_(channels), server_(server) {}
  AppChannels(const AppChannels&) = delete;
  AppChannels& operator=(const AppChannels&) = delete;

  [[nodiscard]] const KelvaneEventChannels* table() const { return &table_; }

  void detach() {
    // Closed first: a request the server reads from here on is refused, and its launch waits.
    channels_.close();
    if (server_) server_->stopListening();
  }

 private:
  static AppChannels& of(void* runnerContext) { return *static_cast<AppChannels*>(runnerContext); }

  EventChannels& channels_;
  const std::unique_ptr<InstanceServer>& server_;
  KelvaneEventChannels table_{
      this,
      [](void* runnerContext, KelvaneEventSink sink, void* context) { of(runnerContext).channels_.attach(sink, context); },
      [](void* runnerContext) { of(runnerContext).detach(); },
  };
};

// Asked to print something and end: no instance is involved, so a running one is neither
// activated nor in the way.
bool asksOnlyForText(std::span<char*> arguments) {
  return std::any_of(arguments.begin(), arguments.end(), [](std::string_view argument) {
    return argument == "--help" || argument == "-h" || argument == "--version";
  });
}

KelvaneAppRun loadEntryOrReport() {
  try {
    return loadAppEntry(executableFolder() / kAppLibrary);
  } catch (const std::exception& error) {
    report(error.what());
    return nullptr;
  }
}

int run(int argc, char** argv) {
  const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
  if (std::any_of(arguments.begin(), arguments.end(), [](const char* argument) { return isUninstallSwitch(argument); })) {
    return requestUninstall();
  }
  if (asksOnlyForText(arguments)) {
    const auto entry = loadEntryOrReport();
    return entry ? entry(argc, argv, nullptr) : 1;
  }

  EventChannels channels;
  std::unique_ptr<InstanceServer> server;
  AppChannels appChannels(channels, server);
  try {
    const auto folder = prepareInstanceFolder();
    const auto exitCode = activateRunningInstance(folder, [&] {
      server = std::make_unique<InstanceServer>(folder / kSocketName, [&channels](std::string_view request) {
        return channels.send(kInstanceEventsChannel, request);
      });
    });
    if (exitCode) return *exitCode;
  } catch (const ForeignInstanceError& error) {
    report(error.what());
    return 1;
  } catch (const std::exception& error) {
    // Like a failed single-instance check anywhere: better two instances than none.
    report(std::string("running without the single-instance socket: ") + error.what());
  }

  const auto entry = loadEntryOrReport();
  if (!entry) return 1;
  const int exitCode = entry(argc, argv, appChannels.table());
  appChannels.detach();  // in case the application returned without detaching
  if (server) server->stop();
  return exitCode;
}

}  // namespace
}  // namespace dravolin::runner

int main(int argc, char** argv) {
  // The application gets the arguments after the program name (none at all if the caller
  // passed not even that).
  return argc > 0 ? dravolin::runner::run(argc - 1, argv + 1) : dravolin::runner::run(0, argv);
}
