#include "platform/windows/windows_file_dialog.h"

#include <windows.h>
// After windows.h:
#include <dlgs.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

namespace dravolin {
namespace {

using namespace std::chrono_literals;

// The dialog runs on a thread of its own, as it blocks its caller; this thread waits for it
// to appear (the system's dialog class) and answers it as a user would.
HWND waitForDialog(const std::wstring& title) {
  for (int tries = 0; tries < 200; ++tries) {
    if (const HWND dialog = FindWindowW(L"#32770", title.c_str())) return dialog;
    std::this_thread::sleep_for(50ms);
  }
  return nullptr;
}

class WineFileDialog : public ::testing::Test {
 protected:
  std::future<std::string> open(FileDialogRequest request) {
    return std::async(std::launch::async, [request] { return chooseFileWithSystemDialog(request, nullptr); });
  }
  std::filesystem::path folder_ = std::filesystem::temp_directory_path();
};

TEST_F(WineFileDialog, SavingGivesTheTypedNameWithTheExtensionAdded) {
  auto chosen = open({.save = true, .title = "Export profile", .typeLabel = "JSON", .extension = "json",
                      .suggestedName = "Gaming.json"});
  const HWND dialog = waitForDialog(L"Export profile");
  ASSERT_NE(dialog, nullptr) << "no Save As dialog";
  const std::wstring typed = (folder_ / L"Évening").wstring();
  SetDlgItemTextW(dialog, cmb13, typed.c_str());
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  ASSERT_EQ(chosen.wait_for(10s), std::future_status::ready);
  const std::string path = chosen.get();
  EXPECT_EQ(std::filesystem::path(std::u8string(path.begin(), path.end())), folder_ / L"Évening.json");
}

TEST_F(WineFileDialog, CancellingGivesNothing) {
  auto chosen = open({.save = false, .title = "Import profile", .typeLabel = "JSON", .extension = "json", .suggestedName = ""});
  const HWND dialog = waitForDialog(L"Import profile");
  ASSERT_NE(dialog, nullptr) << "no Open dialog";
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  ASSERT_EQ(chosen.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(chosen.get(), "");
}

}  // namespace
}  // namespace dravolin
