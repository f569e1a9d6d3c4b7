#include "platform/windows/windows_settings_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/settings/atomic_file.h"

namespace dravolin {
namespace {

// This executable carries the runner's company and product names in its version information.
TEST(WineSettingsFolder, IsTheRoamingFolderThenTheCompanyThenTheProduct) {
  const wchar_t* roaming = _wgetenv(L"APPDATA");
  ASSERT_NE(roaming, nullptr);
  EXPECT_EQ(windowsSettingsFolder(), std::filesystem::path(roaming) / L"Orravan Incorporation" / L"kelvane");
}

TEST(WineSettingsFolder, TheSettingsFileIsReplacedInOneStep) {
  const auto folder = windowsSettingsFolder();
  std::filesystem::create_directories(folder);
  const auto file = folder / L"settings.json";
  writeFileAtomically(file, R"({"themeMode":"dark"})");
  writeFileAtomically(file, R"({"themeMode":"light"})");  // over an existing file
  EXPECT_EQ(readWholeFile(file), R"({"themeMode":"light"})");
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename(), L"settings.json") << "no temporary file is left";
  }
}

}  // namespace
}  // namespace dravolin
