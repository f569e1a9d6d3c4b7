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
constexpr std::string_view kAppLibrary = "data/libapp.so";
// Deciding takes a few system calls; only a stopped launch holds the lock longer.
constexpr std::chrono::milliseconds kLockTimeout{5000};
constexpr std::chrono::milliseconds kUninstallWait{10000};

void report(std::string_view message) { std::cerr << "kelvane: " << message << '\n'; }

// A connection to the running instance, or nullopt when this launch is to become it (the
// server is then bound before the lock is released).
std::optional<UniqueFd> findRunningInstance(const std::filesystem::path& folder, const std::function<void()>& becomeInstance) {
  const FolderLock lock(folder, kLockTimeout);
  auto instance = connectToInstance(folder / kSocketName);
  if (!instance) becomeInstance();
  return instance;
}

int requestUninstall() {
  try {
    const auto instance = findRunningInstance(prepareInstanceFolder(), [] {});
    // A send that fails means the instance is already going away, which is what we want.
    if (instance && sendRequest(instance->get(), kUninstallRequest)) waitForClose(instance->get(), kUninstallWait);
  } catch (const ForeignInstanceError& error) {
    report(error.what());
    return 1;
  } catch (const std::exception& error) {
    report(std::string("cannot reach a running instance: ") + error.what());
  }
  return 0;
}

int run(int argc, char** argv) {
  const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
  if (std::any_of(arguments.begin(), arguments.end(), [](const char* argument) { return isUninstallSwitch(argument); })) {
    return requestUninstall();
  }

  EventChannels channels;
  std::unique_ptr<InstanceServer> server;
  try {
    const auto folder = prepareInstanceFolder();
    const auto instance = findRunningInstance(folder, [&] {
      server = std::make_unique<InstanceServer>(folder / kSocketName,
                                                [&channels](std::string_view request) { channels.send(kInstanceEventsChannel, request); });
    });
    if (instance) {
      if (!sendRequest(instance->get(), kActivateRequest)) report("the running instance closed before taking the activation");
      return 0;
    }
  } catch (const ForeignInstanceError& error) {
    report(error.what());
    return 1;
  } catch (const std::exception& error) {
    // Like a failed single-instance check anywhere: better two instances than none.
    report(std::string("running without the single-instance socket: ") + error.what());
  }

  KelvaneAppRun entry = nullptr;
  try {
    entry = loadAppEntry(executableFolder() / kAppLibrary);
  } catch (const std::exception& error) {
    report(error.what());
    return 1;
  }
  const int exitCode = entry(argc, argv, channels.table());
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
