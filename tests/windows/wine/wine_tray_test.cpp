// The tray worker on wine: its own window class and message-only window, the notify calls (recorded
// in place of Shell_NotifyIconW, everything else real), the icon's mouse messages and the
// right-click menu, which the test drives with keys and clicks posted to wine's menu window.

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "core/loop/blocking_event_loop.h"
#include "core/loop/event_loop_provider.h"
#include "features/home/identify_service.h"
#include "platform/windows/tray_worker.h"
#include "platform/windows/windows_identify_service.h"
#include "platform/windows/windows_platform.h"
#include "platform/windows/windows_tray_service.h"
#include "wine_window_support.h"

namespace dravolin {
namespace {

using namespace std::chrono_literals;
using testing_windows::messageOnlyParent;
using testing_windows::runLoopFor;
using testing_windows::runLoopUntil;
using testing_windows::windowsOfClassPrefix;

// Shell_NotifyIconW's stand-in: keeps every call the worker makes.
class NotifyRecorder {
 public:
  struct Call {
    std::uint32_t message;
    NotifyIconDataW data;
  };

  ShellNotifyIcon function(const std::shared_ptr<NotifyRecorder>& self) {
    return [self](std::uint32_t message, NotifyIconDataW* data) {
      const std::lock_guard lock(self->mutex_);
      self->calls_.push_back({message, *data});
      return 1;
    };
  }
  std::vector<Call> calls() const {
    const std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<std::uint32_t> messages() const {
    std::vector<std::uint32_t> result;
    for (const auto& call : calls()) result.push_back(call.message);
    return result;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

class WineTrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    subscription_ = tray_->events().listen([this](const TrayEvent& event) { events_.push_back(event); });
    ASSERT_TRUE(runLoopUntil(loop_, [this] { return trayWindow() != nullptr; })) << "no message-only window";
  }
  void TearDown() override {
    const auto disposed = tray_->dispose();
    EXPECT_TRUE(runLoopUntil(loop_, [&] { return disposed.isReady(); }));
    EXPECT_TRUE(runLoopUntil(loop_, [this] { return trayWindow() == nullptr; })) << "the worker did not clean up";
  }

  static HWND trayWindow() {
    const auto found = windowsOfClassPrefix(L"KelvaneTray_", messageOnlyParent());
    return found.empty() ? nullptr : found.front();
  }
  bool waitForCalls(std::size_t count) {
    return runLoopUntil(loop_, [&] { return recorder_->calls().size() >= count; });
  }
  void postToIcon(LPARAM mouseMessage) { PostMessageW(trayWindow(), kTrayCallbackMessage, kTrayIconId, mouseMessage); }

  // Right-clicks the icon with the pointer at (200, 200) and returns wine's menu window.
  HWND openMenu() {
    SetCursorPos(200, 200);
    postToIcon(WM_RBUTTONUP);
    HWND menu = nullptr;
    runLoopUntil(loop_, [&] {
      menu = FindWindowW(L"#32768", nullptr);
      return menu != nullptr && IsWindowVisible(menu) != 0;
    });
    return menu;
  }
  static std::vector<std::wstring> menuItems(HWND menuWindow) {
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    std::vector<std::wstring> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      wchar_t text[64] = {};
      GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
      items.emplace_back(text);
    }
    return items;
  }
  static void press(HWND menuWindow, std::initializer_list<WPARAM> keys) {
    for (const auto key : keys) PostMessageW(menuWindow, WM_KEYDOWN, key, 0);
  }
  bool menuClosed() {
    return runLoopUntil(loop_, [] {
      const HWND menu = FindWindowW(L"#32768", nullptr);
      return menu == nullptr || IsWindowVisible(menu) == 0;
    });
  }

  BlockingEventLoop loop_;
  std::shared_ptr<NotifyRecorder> recorder_ = std::make_shared<NotifyRecorder>();
  std::shared_ptr<TrayService> tray_ = createTrayService(loop_, recorder_->function(recorder_));
  std::vector<TrayEvent> events_;
  Subscription subscription_;
};

TEST_F(WineTrayTest, TheIconIsAddedOnceModifiedRemovedOnlyWhenShownAndAddedAgain) {
  (void)tray_->hideIcon();
  (void)tray_->showIcon("Exit", "Show", "Dravolin");
  (void)tray_->showIcon("Exit", "Show", std::string(200, 'x'));
  (void)tray_->hideIcon();
  (void)tray_->hideIcon();
  (void)tray_->showIcon("Exit", "Show", "Dravolin");
  ASSERT_TRUE(waitForCalls(4));
  EXPECT_EQ(recorder_->messages(), (std::vector{kNimAdd, kNimModify, kNimDelete, kNimAdd}));

  const auto calls = recorder_->calls();
  const auto& added = calls[0].data;
  EXPECT_EQ(added.cbSize, 976U);
  EXPECT_EQ(added.window, reinterpret_cast<Win32Handle>(trayWindow()));
  EXPECT_EQ(added.id, 1U);
  EXPECT_EQ(added.flags, 7U);
  EXPECT_EQ(added.callbackMessage, 0x8001U);
  EXPECT_NE(added.icon, 0U) << "IDI_APPLICATION when the executable has no icon 101";
  EXPECT_EQ(std::u16string(added.tip), u"Dravolin");
  EXPECT_EQ(std::u16string(calls[1].data.tip), std::u16string(127, u'x'));
}

TEST_F(WineTrayTest, ALeftClickOnTheIconRestoresAndOtherMouseMessagesDoNothing) {
  (void)tray_->showIcon("Exit", "Show", "Dravolin");
  ASSERT_TRUE(waitForCalls(1));
  postToIcon(WM_MOUSEMOVE);
  postToIcon(WM_LBUTTONDOWN);
  postToIcon(WM_LBUTTONUP);
  EXPECT_TRUE(runLoopUntil(loop_, [this] { return !events_.empty(); }));
  runLoopFor(loop_, 100ms);
  EXPECT_EQ(events_, (std::vector{TrayEvent::restore}));
}

TEST_F(WineTrayTest, TheMenuKeepsShowWhenNoLabelIsGivenAndItsSecondItemExits) {
  (void)tray_->showIcon("Beenden", "", "Dravolin");
  ASSERT_TRUE(waitForCalls(1));
  const HWND menu = openMenu();
  ASSERT_NE(menu, nullptr) << "no menu window";
  EXPECT_EQ(menuItems(menu), (std::vector<std::wstring>{L"Show", L"Beenden"}));
  press(menu, {VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_TRUE(runLoopUntil(loop_, [this] { return !events_.empty(); }));
  EXPECT_EQ(events_, (std::vector{TrayEvent::exit}));
}

TEST_F(WineTrayTest, AMenuClosedWithoutAChoiceReportsNothing) {
  (void)tray_->showIcon("Exit", "Show", "Dravolin");
  ASSERT_TRUE(waitForCalls(1));
  struct Case {
    const char* name;
    void (*close)(HWND menu);
  };
  const Case cases[] = {
      {"escape", [](HWND menu) { PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0); }},
      {"a click elsewhere",
       [](HWND menu) {
         SetCursorPos(1500, 900);
         PostMessageW(menu, WM_LBUTTONDOWN, MK_LBUTTON, (900 << 16) | 1500);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND menu = openMenu();
    ASSERT_NE(menu, nullptr) << "no menu window";
    c.close(menu);
    ASSERT_TRUE(menuClosed());
    // The worker handles the click below only once the menu is gone, so an event the menu
    // reported would come first.
    postToIcon(WM_LBUTTONUP);
    EXPECT_TRUE(runLoopUntil(loop_, [this] { return !events_.empty(); }));
    EXPECT_EQ(events_, (std::vector{TrayEvent::restore}));
    events_.clear();
  }
}

TEST_F(WineTrayTest, DisposeWhileShownRemovesTheIconBeforeByeAndLaterCallsDoNothing) {
  (void)tray_->showIcon("Exit", "Show", "Dravolin");
  ASSERT_TRUE(waitForCalls(1));
  const HWND window = trayWindow();
  const auto started = std::chrono::steady_clock::now();
  const auto disposed = tray_->dispose();
  ASSERT_TRUE(runLoopUntil(loop_, [&] { return disposed.isReady(); }));
  EXPECT_LT(std::chrono::steady_clock::now() - started, WindowsTrayService::kByeWait) << "ended by bye, not the wait";
  EXPECT_EQ(recorder_->messages(), (std::vector{kNimAdd, kNimDelete}));
  EXPECT_FALSE(IsWindow(window));

  EXPECT_TRUE(tray_->dispose().isReady());
  (void)tray_->showIcon("Exit", "Show", "Dravolin");
  (void)tray_->hideIcon();
  runLoopFor(loop_, 100ms);
  EXPECT_EQ(recorder_->messages(), (std::vector{kNimAdd, kNimDelete}));
}

TEST_F(WineTrayTest, AWorkerHeldInItsMenuIsLeftBehindAndCleansUpOnItsOwnOnceTheMenuCloses) {
  (void)tray_->showIcon("Exit", "Show", "Dravolin");
  ASSERT_TRUE(waitForCalls(1));
  const HWND menu = openMenu();
  ASSERT_NE(menu, nullptr) << "no menu window";
  const auto started = std::chrono::steady_clock::now();
  const auto disposed = tray_->dispose();
  ASSERT_TRUE(runLoopUntil(loop_, [&] { return disposed.isReady(); }));
  EXPECT_GE(std::chrono::steady_clock::now() - started, WindowsTrayService::kByeWait);
  (void)tray_->showIcon("Exit", "Show", "too late");

  press(menu, {VK_DOWN, VK_DOWN, VK_RETURN});  // "exit", to a service that has stopped listening
  ASSERT_TRUE(runLoopUntil(loop_, [] { return trayWindow() == nullptr; })) << "the worker did not clean up";
  runLoopFor(loop_, 100ms);
  EXPECT_EQ(recorder_->messages(), (std::vector{kNimAdd, kNimDelete}));
  EXPECT_THAT(events_, ::testing::IsEmpty());
}

TEST(WinePlatform, TheWindowsDesktopServicesAreTheWorkerTrayAndTheOverlay) {
  BlockingEventLoop loop;
  ProviderContainer container;
  container.overrideWith(eventLoopProvider, std::shared_ptr<EventLoop>(&loop, [](EventLoop*) {}));
  useWindowsDesktopServices(container);
  auto& tray = container.read(trayServiceProvider);
  EXPECT_NE(dynamic_cast<WindowsTrayService*>(&tray), nullptr);
  EXPECT_TRUE(tray.isAvailable());
  EXPECT_NE(dynamic_cast<WindowsIdentifyService*>(&container.read(identifyServiceProvider)), nullptr);
  const auto disposed = tray.dispose();
  EXPECT_TRUE(runLoopUntil(loop, [&] { return disposed.isReady(); }));
}

}  // namespace
}  // namespace dravolin
