#include "core/settings/settings_repository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "core/loop/manual_event_loop.h"
#include "core/settings/atomic_file.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace dravolin {
namespace {

namespace fs = std::filesystem;

class SettingsRepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("dravolin-settings-" + std::to_string(std::random_device{}()));
    folder_ = root_ / "Orravan Incorporation" / "kelvane";
  }
  void TearDown() override { fs::remove_all(root_); }

  SettingsRepository makeRepository() {
    return SettingsRepository(loop_, [folder = folder_] { return folder; });
  }
  fs::path file() const { return folder_ / "settings.json"; }
  void writeFile(std::string_view content) {
    fs::create_directories(folder_);
    std::ofstream(file(), std::ios::binary) << content;
  }
  AppSettings loadNow(SettingsRepository& repository) {
    auto loaded = repository.load();
    loop_.runPending();
    return loaded.result()->value();
  }

  ManualEventLoop loop_;
  fs::path root_;
  fs::path folder_;
};

TEST_F(SettingsRepositoryTest, UnusableFilesLoadAsDefaultsAndStayOnDisk) {
  for (std::string_view content : {std::string_view(""), std::string_view("[1,2]"), std::string_view("{\"themeMode\":"),
                                   std::string_view("\"text\""), std::string_view("{\"themeMode\":5,\"minimizeToTray\":true}"),
                                   std::string_view("{\"themeSeedId\":\"\xff\xfe\"}")}) {
    writeFile(content);
    auto repository = makeRepository();
    EXPECT_EQ(loadNow(repository), AppSettings{}) << content;
    EXPECT_EQ(readWholeFile(file()), content) << "loading never rewrites or deletes the file";
  }
}

TEST_F(SettingsRepositoryTest, MissingFileLoadsDefaultsAndCreatesTheFolder) {
  auto repository = makeRepository();
  EXPECT_EQ(loadNow(repository), AppSettings{});
  EXPECT_TRUE(fs::is_directory(folder_));
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsRepositoryTest, ChangesAreWrittenInCallOrderKeepingUninterpretedFields) {
  writeFile(R"({"themeMode":"light","lastCustomOsdLanguage":7,"hotkeys":{"brightnessUp":"Ctrl+F1"},"unknown":true})");
  auto repository = makeRepository();
  const auto initial = loadNow(repository);
  EXPECT_EQ(initial.lastCustomOsdLanguage, 7);

  std::vector<std::string> completed;
  repository.save(repository.current().copyWith({.themeMode = ThemeMode::dark})).then([&] { completed.push_back("mode"); });
  repository.save(repository.current().copyWith({.themeSeedId = "teal"})).then([&] { completed.push_back("seed"); });
  EXPECT_EQ(repository.current().themeMode, ThemeMode::dark) << "the in-memory value changes at once";
  loop_.runPending();

  EXPECT_EQ(completed, (std::vector<std::string>{"mode", "seed"}));
  EXPECT_EQ(readWholeFile(file()),
            R"({"themeMode":"dark","locale":null,"lastNonSystemLocale":"en","lastCustomOsdLanguage":7,)"
            R"("hotkeys":{"brightnessUp":"Ctrl+F1"},"linkedBrightness":{},"minimizeToTray":false,"themeSeedId":"teal"})");
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_EQ(entry.path().filename(), "settings.json") << "no temporary file is left";
  }
}

TEST_F(SettingsRepositoryTest, FailedWriteKeepsTheValueInMemoryAndDoesNotBlockLaterWrites) {
  int attempts = 0;
  const auto blocker = root_ / "blocker";
  fs::create_directories(root_);
  std::ofstream(blocker) << "a file where the folder should be";
  SettingsRepository repository(loop_, [&] {
    // The first attempt finds a file in the way of the folder; the user then clears it.
    return ++attempts == 1 ? blocker / "kelvane" : folder_;
  });

  std::optional<Error> firstError;
  repository.save(AppSettings{}.copyWith({.minimizeToTray = true})).whenSettled([&](const Result<void>& outcome) {
    if (!outcome.ok()) firstError = outcome.error();
  });
  bool secondWritten = false;
  repository.save(repository.current().copyWith({.themeMode = ThemeMode::light})).then([&] { secondWritten = true; });
  loop_.runPending();

  ASSERT_TRUE(firstError.has_value());
  EXPECT_TRUE(secondWritten);
  EXPECT_TRUE(repository.current().minimizeToTray);
  auto reloaded = makeRepository();
  const auto onDisk = loadNow(reloaded);
  EXPECT_TRUE(onDisk.minimizeToTray);
  EXPECT_EQ(onDisk.themeMode, ThemeMode::light);
}

#ifndef _WIN32
// A process killed at a random moment while saving must leave the previous or the next file
// whole: never an empty, truncated or mixed one.
TEST_F(SettingsRepositoryTest, KillingTheProcessMidWriteLeavesAWholeFile) {
  AppSettings first;
  first.themeSeedId = std::string(4000, 'a');
  AppSettings second;
  second.themeSeedId = std::string(8000, 'b');
  second.hotkeys = nlohmann::ordered_json{{"k", std::string(4000, 'c')}};
  const auto firstText = first.toJson().dump();
  const auto secondText = second.toJson().dump();
  writeFile(firstText);

  std::mt19937 random(12345);
  for (int round = 0; round < 20; ++round) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      ManualEventLoop loop;
      SettingsRepository repository(loop, [folder = folder_] { return folder; });
      for (;;) {
        repository.save(first);
        repository.save(second);
        loop.runPending();
      }
    }
    usleep(std::uniform_int_distribution<useconds_t>(1000, 30000)(random));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const auto onDisk = readWholeFile(file());
    ASSERT_TRUE(onDisk == firstText || onDisk == secondText) << "round " << round << ": " << onDisk.size() << " bytes";
  }
}

// Instances saving at the same moment (a second launch's short life, a session of another
// login) each write a temporary file of their own: the file is always one of their texts whole.
TEST_F(SettingsRepositoryTest, ProcessesSavingAtOnceNeverTearTheFile) {
  std::vector<std::string> texts;
  for (const char fill : {'a', 'b', 'c', 'd'}) {
    AppSettings settings;
    settings.themeSeedId = std::string(100000, fill);
    texts.push_back(settings.toJson().dump());
  }
  writeFile(texts[0]);
  std::vector<pid_t> children;
  for (const auto& text : texts) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      try {
        for (int i = 0; i < 100; ++i) writeFileAtomically(file(), text);
      } catch (const std::exception&) {
        _exit(1);  // another writer's rename took the temporary file away
      }
      _exit(0);
    }
    children.push_back(child);
  }
  int torn = 0;
  int failedWriters = 0;
  std::vector<bool> running(children.size(), true);
  while (std::find(running.begin(), running.end(), true) != running.end()) {
    const auto onDisk = readWholeFile(file());
    if (std::find(texts.begin(), texts.end(), onDisk) == texts.end()) ++torn;
    for (std::size_t i = 0; i < children.size(); ++i) {
      int status = 0;
      if (running[i] && waitpid(children[i], &status, WNOHANG) == children[i]) {
        running[i] = false;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedWriters;
      }
    }
  }
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(failedWriters, 0);
}
#endif

}  // namespace
}  // namespace dravolin
