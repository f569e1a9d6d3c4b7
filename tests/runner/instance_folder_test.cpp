#include "runner/linux/instance_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "temp_folder.h"

namespace dravolin::runner {
namespace {

mode_t modeOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

TEST(InstanceFolder, CreatesAPrivateFolderInAnAbsoluteRuntimeFolderElseInTheFallback) {
  const TempFolder temp;
  const auto runtime = temp.path() / "runtime";
  std::filesystem::create_directory(runtime);
  const std::string runtimeText = runtime.string();
  const auto fallback = temp.path() / ("kelvane-" + std::to_string(::geteuid()));
  struct Case {
    std::optional<std::string_view> runtimeDir;
    std::filesystem::path expected;
  };
  for (const auto& [runtimeDir, expected] : std::initializer_list<Case>{
           {runtimeText, runtime / "kelvane"},
           {std::nullopt, fallback},
           {"", fallback},
           {"relative/runtime", fallback},  // a relative runtime folder is invalid
       }) {
    std::filesystem::remove_all(expected);
    EXPECT_EQ(preparePrivateFolder(runtimeDir, temp.path(), ::geteuid()), expected);
    EXPECT_EQ(modeOf(expected), 0700u) << expected;
    EXPECT_EQ(preparePrivateFolder(runtimeDir, temp.path(), ::geteuid()), expected) << "an existing private folder is reused";
  }
}

TEST(InstanceFolder, IsPrivateEvenUnderANarrowUmask) {
  const TempFolder temp;
  const mode_t previous = ::umask(0777);
  std::filesystem::path folder;
  EXPECT_NO_THROW(folder = preparePrivateFolder(std::nullopt, temp.path(), ::geteuid()));
  ::umask(previous);
  EXPECT_EQ(modeOf(folder), 0700u);
}

TEST(InstanceFolder, RefusesAFolderOthersCouldEnterOrPlant) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& folder, const std::filesystem::path& temp)> plant;
  };
  for (const auto& [what, plant] : std::initializer_list<Case>{
           {"open to the group", [](const auto& folder, const auto&) { ::mkdir(folder.c_str(), 0750); ::chmod(folder.c_str(), 0750); }},
           {"open to others", [](const auto& folder, const auto&) { ::mkdir(folder.c_str(), 0701); ::chmod(folder.c_str(), 0701); }},
           {"a file", [](const auto& folder, const auto&) { std::ofstream(folder) << "x"; }},
           {"a link to a private folder",
            [](const auto& folder, const auto& temp) {
              ::mkdir((temp / "elsewhere").c_str(), 0700);
              std::filesystem::create_directory_symlink(temp / "elsewhere", folder);
            }},
       }) {
    const TempFolder temp;
    const auto folder = temp.path() / ("kelvane-" + std::to_string(::geteuid()));
    plant(folder, temp.path());
    EXPECT_THROW(preparePrivateFolder(std::nullopt, temp.path(), ::geteuid()), std::runtime_error) << what;
  }
}

TEST(InstanceFolder, RefusesAFolderOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
  const TempFolder temp;
  const auto folder = temp.path() / "kelvane-0";
  ::mkdir(folder.c_str(), 0700);
  ASSERT_EQ(::chown(folder.c_str(), 4242, 4242), 0);
  EXPECT_THROW(preparePrivateFolder(std::nullopt, temp.path(), 0), std::runtime_error);
}

TEST(FolderLock, ExcludesASecondHolderUntilReleased) {
  const TempFolder temp;
  auto first = std::make_unique<FolderLock>(temp.path(), std::chrono::milliseconds(0));
  EXPECT_THROW(FolderLock(temp.path(), std::chrono::milliseconds(30)), std::runtime_error);
  first.reset();
  EXPECT_NO_THROW(FolderLock(temp.path(), std::chrono::milliseconds(0)));
}

TEST(InstanceLock, HasOneHolderAndWaitersSeeItLetGo) {
  const TempFolder temp;
  const auto file = temp.path() / "instance.lock";
  EXPECT_TRUE(waitForInstanceEnd(file, std::chrono::milliseconds(0))) << "no file: no instance";
  EXPECT_FALSE(std::filesystem::exists(file)) << "waiting left a file behind";

  auto holder = InstanceLock::tryAcquire(file);
  ASSERT_TRUE(holder.has_value());
  EXPECT_FALSE(InstanceLock::tryAcquire(file).has_value());
  EXPECT_FALSE(waitForInstanceEnd(file, std::chrono::milliseconds(30)));
  EXPECT_EQ(instanceLockOwner(file), ::getpid());

  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    holder.reset();
  });
  EXPECT_TRUE(waitForInstanceEnd(file, std::chrono::milliseconds(2000)));
  release.join();
  EXPECT_TRUE(InstanceLock::tryAcquire(file).has_value());
}

}  // namespace
}  // namespace dravolin::runner
