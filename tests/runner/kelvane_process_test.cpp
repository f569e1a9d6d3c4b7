// The runner as users meet it: real processes, laid out as <folder>/kelvane beside
// <folder>/data/libapp.so (the stand-in application of test_app.cpp), each test with a
// runtime folder of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "stale_socket.h"
#include "temp_folder.h"

extern char** environ;

namespace dravolin::runner {
namespace {

using namespace std::chrono_literals;

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// One runner process; killed if it is still running when the test is over.
class Launch {
 public:
  Launch(pid_t pid, std::filesystem::path stderrFile) : pid_(pid), stderrFile_(std::move(stderrFile)) {}
  Launch(Launch&& other) noexcept : pid_(std::exchange(other.pid_, -1)), stderrFile_(std::move(other.stderrFile_)) {}
  Launch& operator=(Launch&&) = delete;
  ~Launch() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }

  // The exit code once the process has ended within `timeout` (minus the signal's number for
  // a killed one), nullopt while it still runs.
  std::optional<int> exitCode(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return exitCode_;
    int status = 0;
    if (!eventually([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, timeout)) return std::nullopt;
    pid_ = -1;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return exitCode_;
  }
  [[nodiscard]] std::string errorOutput() const {
    std::ostringstream text;
    text << std::ifstream(stderrFile_).rdbuf();
    return text.str();
  }

 private:
  pid_t pid_;
  std::filesystem::path stderrFile_;
  std::optional<int> exitCode_;
};

class KelvaneProcessTest : public ::testing::Test {
 protected:
  KelvaneProcessTest() {
    std::filesystem::create_directories(install_ / "data");
    std::filesystem::copy_file(KELVANE_RUNNER_PATH, install_ / "kelvane");
    std::filesystem::copy_file(KELVANE_TEST_APP_PATH, install_ / "data" / "libapp.so");
    std::filesystem::create_directory(runtime_);
    std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
  }

  Launch launch(const std::vector<std::string>& arguments, const std::vector<std::string>& settings = {}) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string_view text(*entry);
      if (!text.starts_with("XDG_RUNTIME_DIR=") && !text.starts_with("KELVANE_TEST_")) environment.emplace_back(text);
    }
    environment.push_back("XDG_RUNTIME_DIR=" + runtime_.string());
    environment.push_back("KELVANE_TEST_EVENTS=" + events_.string());
    environment.insert(environment.end(), settings.begin(), settings.end());
    const std::string program = (install_ / "kelvane").string();
    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());

    const auto stderrFile = temp_.path() / ("stderr-" + std::to_string(++launches_) + ".txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, pointersTo(argumentTexts).data(),
                                    pointersTo(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(error, 0) << "cannot start " << program;
    return Launch(error == 0 ? pid : -1, stderrFile);
  }

  // What the application instances recorded, one line each.
  [[nodiscard]] std::vector<std::string> events() const {
    std::vector<std::string> lines;
    std::ifstream file(events_);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }
  [[nodiscard]] long countEvents(std::string_view line) const {
    const auto lines = events();
    return std::count(lines.begin(), lines.end(), line);
  }
  [[nodiscard]] long runningApps() const {
    const auto lines = events();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("run"); }) -
           std::count(lines.begin(), lines.end(), "exit");
  }
  [[nodiscard]] std::filesystem::path socketPath() const { return runtime_ / "kelvane" / "instance.sock"; }

  void uninstall() {
    auto uninstaller = launch({"--uninstall"});
    EXPECT_EQ(uninstaller.exitCode(5s), 0);
  }

  TempFolder temp_;
  const std::filesystem::path install_ = temp_.path() / "install";
  const std::filesystem::path runtime_ = temp_.path() / "runtime";
  const std::filesystem::path events_ = temp_.path() / "events.txt";

 private:
  static std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  int launches_ = 0;
};

TEST_F(KelvaneProcessTest, ASecondLaunchActivatesTheRunningInstanceAndLeaves) {
  auto first = launch({"alpha", "--beta"});
  ASSERT_TRUE(eventually([&] { return countEvents("run alpha --beta") == 1; })) << "the application did not start";

  auto second = launch({"gamma"});
  EXPECT_EQ(second.exitCode(5s), 0);
  EXPECT_TRUE(eventually([&] { return countEvents("kelvane/instance_events activate") == 1; }));
  EXPECT_EQ(runningApps(), 1) << "the second launch ran the application too";

  uninstall();
  EXPECT_EQ(first.exitCode(2s), 0);
}

// Asking for the version or the help prints it even while an instance runs; it neither
// activates that instance nor waits for it.
TEST_F(KelvaneProcessTest, TextOnlySwitchesRunBesideTheInstanceWithoutActivatingIt) {
  auto first = launch({});
  ASSERT_TRUE(eventually([&] { return countEvents("run") == 1; })) << "the application did not start";
  for (const std::string flag : {"--version", "--help"}) {
    auto asking = launch({flag});
    EXPECT_EQ(asking.exitCode(5s), 0) << flag;
    EXPECT_EQ(countEvents("run " + flag), 1) << flag;
  }
  EXPECT_EQ(countEvents("kelvane/instance_events activate"), 0);

  uninstall();
  EXPECT_EQ(first.exitCode(2s), 0);
}

TEST_F(KelvaneProcessTest, UninstallWaitsUntilTheRunningInstanceHasEnded) {
  constexpr auto kShutdown = 300ms;
  auto first = launch({}, {"KELVANE_TEST_EXIT_CODE=23", "KELVANE_TEST_EXIT_DELAY_MS=" + std::to_string(kShutdown.count())});
  ASSERT_TRUE(eventually([&] { return runningApps() == 1; })) << "the application did not start";

  const auto start = std::chrono::steady_clock::now();
  auto uninstaller = launch({"/UNINSTALL"});
  EXPECT_EQ(uninstaller.exitCode(9s), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, kShutdown);
  const auto recorded = events();
  EXPECT_EQ(recorded, (std::vector<std::string>{"run", "kelvane/instance_events uninstall", "detached", "exit"}))
      << "the uninstaller returned before the application had finished";
  EXPECT_EQ(first.exitCode(2s), 23) << "the runner passes the application's exit code on";
  EXPECT_FALSE(std::filesystem::exists(socketPath()));
}

// Once the application has let go of the channels nobody will show a window for an activation,
// so a launch in that window waits for the old process and then starts afresh.
TEST_F(KelvaneProcessTest, ALaunchWhileTheInstanceShutsDownWaitsForItAndBecomesTheNext) {
  constexpr auto kShutdown = 1000ms;
  auto first = launch({"first"},
                      {"KELVANE_TEST_LIFETIME_MS=100", "KELVANE_TEST_EXIT_DELAY_MS=" + std::to_string(kShutdown.count())});
  ASSERT_TRUE(eventually([&] { return countEvents("detached") == 1; })) << "the application did not start and quit";

  auto second = launch({"second"});
  EXPECT_FALSE(second.exitCode(kShutdown / 2).has_value()) << "a launch was taken by an instance that is shutting down";
  ASSERT_TRUE(eventually([&] { return countEvents("run second") == 1; })) << "the waiting launch did not become the instance";
  EXPECT_EQ(first.exitCode(2s), 99);

  auto third = launch({"third"});
  EXPECT_EQ(third.exitCode(5s), 0);
  EXPECT_TRUE(eventually([&] { return countEvents("kelvane/instance_events activate") == 1; }))
      << "the new instance is not reachable";
  uninstall();
  EXPECT_EQ(second.exitCode(2s), 0);
  EXPECT_EQ(events(), (std::vector<std::string>{"run first", "detached", "exit", "run second", "kelvane/instance_events activate",
                                                "kelvane/instance_events uninstall", "detached", "exit"}));
}

TEST_F(KelvaneProcessTest, ALaunchGivesUpWithAMessageWhenTheInstanceNeverEnds) {
  auto first = launch({"first"}, {"KELVANE_TEST_LIFETIME_MS=100", "KELVANE_TEST_EXIT_DELAY_MS=60000"});
  ASSERT_TRUE(eventually([&] { return countEvents("detached") == 1; })) << "the application did not start and quit";

  auto second = launch({"second"});
  EXPECT_FALSE(second.exitCode(1s).has_value()) << "the launch did not wait for the instance to end";
  EXPECT_EQ(second.exitCode(15s), 1);
  EXPECT_NE(second.errorOutput().find("still shutting down"), std::string::npos) << second.errorOutput();
  EXPECT_EQ(countEvents("run second"), 0) << "the application ran beside the instance that is still ending";
}

TEST_F(KelvaneProcessTest, UninstallWhileTheInstanceShutsDownWaitsForItsEnd) {
  auto first = launch({}, {"KELVANE_TEST_LIFETIME_MS=100", "KELVANE_TEST_EXIT_DELAY_MS=800"});
  ASSERT_TRUE(eventually([&] { return countEvents("detached") == 1; })) << "the application did not start and quit";

  auto uninstaller = launch({"--uninstall"});
  EXPECT_EQ(uninstaller.exitCode(9s), 0);
  EXPECT_EQ(events(), (std::vector<std::string>{"run", "detached", "exit"}))
      << "the uninstaller returned before the instance had ended";
  EXPECT_EQ(first.exitCode(2s), 99);
}

TEST_F(KelvaneProcessTest, UninstallWithoutARunningInstanceReturnsAtOnce) {
  auto nothingThere = launch({"-uninstall"});
  EXPECT_EQ(nothingThere.exitCode(2s), 0);

  std::filesystem::create_directory(runtime_ / "kelvane");
  std::filesystem::permissions(runtime_ / "kelvane", std::filesystem::perms::owner_all);
  leaveStaleSocket(socketPath());
  auto staleSocket = launch({"--UNINSTALL"});
  EXPECT_EQ(staleSocket.exitCode(2s), 0);
  EXPECT_TRUE(events().empty()) << "an uninstall request ran the application";
}

TEST_F(KelvaneProcessTest, AStaleSocketFileIsReplaced) {
  std::filesystem::create_directory(runtime_ / "kelvane");
  std::filesystem::permissions(runtime_ / "kelvane", std::filesystem::perms::owner_all);
  leaveStaleSocket(socketPath());

  auto first = launch({});
  ASSERT_TRUE(eventually([&] { return runningApps() == 1; })) << "a stale socket file kept the application from starting";
  auto second = launch({});
  EXPECT_EQ(second.exitCode(5s), 0);
  EXPECT_TRUE(eventually([&] { return countEvents("kelvane/instance_events activate") == 1; }));
  uninstall();
  EXPECT_EQ(first.exitCode(2s), 0);
}

TEST_F(KelvaneProcessTest, LaunchesAtTheSameMomentLeaveOneRunningInstance) {
  constexpr int kLaunches = 8;
  std::vector<Launch> launches;
  for (int i = 0; i < kLaunches; ++i) launches.push_back(launch({}));
  EXPECT_TRUE(eventually([&] { return countEvents("kelvane/instance_events activate") == kLaunches - 1; }));
  EXPECT_EQ(runningApps(), 1);
  uninstall();
  for (auto& each : launches) EXPECT_EQ(each.exitCode(2s), 0);
}

TEST_F(KelvaneProcessTest, AnApplicationLibraryThatCannotBeLoadedEndsWithAMessage) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& library)> spoil;
  };
  for (const auto& [what, spoil] : std::initializer_list<Case>{
           {"missing", [](const auto& library) { std::filesystem::remove(library); }},
           {"not a library", [](const auto& library) { std::ofstream(library, std::ios::trunc) << "not an ELF file\n"; }},
       }) {
    spoil(install_ / "data" / "libapp.so");
    auto runner = launch({});
    EXPECT_EQ(runner.exitCode(5s), 1) << what;
    EXPECT_NE(runner.errorOutput().find("data/libapp.so"), std::string::npos) << what << ": " << runner.errorOutput();
    EXPECT_FALSE(std::filesystem::exists(socketPath())) << what << ": the socket file was left behind";
  }
}

TEST_F(KelvaneProcessTest, AnInstanceFolderOthersCanEnterIsNotUsed) {
  std::filesystem::create_directory(runtime_ / "kelvane");
  ::chmod((runtime_ / "kelvane").c_str(), 0755);
  auto runner = launch({}, {"KELVANE_TEST_LIFETIME_MS=200"});
  EXPECT_TRUE(eventually([&] { return runningApps() == 1; })) << "the application must run all the same";
  EXPECT_FALSE(std::filesystem::exists(socketPath()));
  EXPECT_EQ(runner.exitCode(5s), 99);  // the stand-in's own time limit: nobody could reach it
  EXPECT_NE(runner.errorOutput().find("open to other users"), std::string::npos) << runner.errorOutput();
}

}  // namespace
}  // namespace dravolin::runner
