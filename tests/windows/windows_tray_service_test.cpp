#include "platform/windows/windows_tray_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/loop/manual_event_loop.h"
#include "platform/windows/tray_worker_link.h"

namespace dravolin {
namespace {

using namespace std::chrono_literals;
using Kind = TrayCommand::Kind;

// A worker the test drives: it hands on every command it takes, reports what it is told to,
// and ends when released. `answersBye` decides whether a shutdown gets its "bye" (a worker
// stuck in its menu does not answer).
struct ScriptedWorker {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<TrayCommand> received;
  std::vector<std::string> toReport;
  std::size_t reported = 0;
  bool answersBye = true;
  bool released = false;
  bool ended = false;

  WindowsTrayService::Worker body() {
    return [this](TrayWorkerLink& link) {
      std::unique_lock lock(mutex);
      while (!released) {
        changed.wait_for(lock, 1ms);
        for (auto& command : link.takeCommands()) {
          if (command.kind == Kind::shutdown && answersBye) toReport.push_back("bye");
          received.push_back(std::move(command));
        }
        for (auto& text : std::exchange(toReport, {})) {
          link.report(std::move(text));
          ++reported;
        }
        changed.notify_all();
      }
      ended = true;
      changed.notify_all();
    };
  }

  // Waits (real time) until `done` holds with the lock held; false after 5 s.
  template <class Done>
  bool waitFor(Done done) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 5s, [&] { return done(); });
  }
  void report(std::vector<std::string> texts) {
    std::size_t target = 0;
    {
      const std::lock_guard lock(mutex);
      target = reported + texts.size();
      toReport.insert(toReport.end(), texts.begin(), texts.end());
    }
    EXPECT_TRUE(waitFor([&] { return reported >= target; })) << "the worker did not report";
  }
  std::vector<Kind> kinds() {
    const std::lock_guard lock(mutex);
    std::vector<Kind> result;
    for (const auto& command : received) result.push_back(command.kind);
    return result;
  }
  void release() {
    {
      const std::lock_guard lock(mutex);
      released = true;
    }
    EXPECT_TRUE(waitFor([&] { return ended; }));
  }
};

class WindowsTrayServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service_ = std::make_unique<WindowsTrayService>(loop_, worker_.body());
    subscription_ = service_->events().listen([this](const TrayEvent& event) {
      EXPECT_EQ(std::this_thread::get_id(), testThread_) << "events arrive on the loop thread";
      events_.push_back(event);
    });
  }
  void TearDown() override {
    worker_.release();
    service_.reset();
  }

  // Runs what the worker posted so far (its reports are posted before `report` returns).
  void deliver() { loop_.runPending(); }

  const std::thread::id testThread_ = std::this_thread::get_id();
  ManualEventLoop loop_;
  ScriptedWorker worker_;
  std::unique_ptr<WindowsTrayService> service_;
  std::vector<TrayEvent> events_;
  Subscription subscription_;
};

TEST_F(WindowsTrayServiceTest, TheWorkersReportsBecomeEventsOnTheLoopThread) {
  EXPECT_TRUE(service_->isAvailable());
  worker_.report({"restore", "something else", "exit", "restore"});
  EXPECT_THAT(events_, ::testing::IsEmpty()) << "nothing runs before the loop does";
  deliver();
  EXPECT_EQ(events_, (std::vector{TrayEvent::restore, TrayEvent::exit, TrayEvent::restore}));
}

TEST_F(WindowsTrayServiceTest, CommandsReachTheWorkerInOrderAndAnEmptyLabelMeansKeepTheOldOne) {
  (void)service_->showIcon("Beenden", "Anzeigen", "Dravolin");
  (void)service_->showIcon("", "", "");
  (void)service_->hideIcon();
  ASSERT_TRUE(worker_.waitFor([&] { return worker_.received.size() == 3; }));
  const std::lock_guard lock(worker_.mutex);
  const auto& first = worker_.received[0];
  EXPECT_EQ(first.kind, Kind::show);
  EXPECT_EQ(first.tooltip, "Dravolin");
  EXPECT_EQ(first.showLabel, "Anzeigen");
  EXPECT_EQ(first.exitLabel, "Beenden");
  const auto& second = worker_.received[1];
  EXPECT_EQ(second.kind, Kind::show);
  EXPECT_EQ(second.tooltip, "");
  EXPECT_EQ(second.showLabel, std::nullopt);
  EXPECT_EQ(second.exitLabel, std::nullopt);
  EXPECT_EQ(worker_.received[2].kind, Kind::hide);
}

TEST_F(WindowsTrayServiceTest, DisposeCompletesOnByeAfterWhichCommandsAndReportsGoNowhere) {
  const auto disposed = service_->dispose();
  ASSERT_TRUE(worker_.waitFor([&] { return worker_.reported == 1; })) << "no bye";
  deliver();
  EXPECT_TRUE(disposed.isReady()) << "completes on bye, without waiting the half second";
  EXPECT_EQ(loop_.activeTimerCount(), 0U);

  EXPECT_TRUE(service_->dispose().isReady());
  (void)service_->showIcon("Exit", "Show", "Dravolin");
  (void)service_->hideIcon();
  worker_.report({"restore", "exit"});  // this worker lives on after its bye
  deliver();
  EXPECT_EQ(worker_.kinds(), (std::vector{Kind::shutdown})) << "one shutdown, nothing after it";
  EXPECT_THAT(events_, ::testing::IsEmpty());
}

TEST_F(WindowsTrayServiceTest, AWorkerThatDoesNotSayByeIsLeftBehindAfterHalfASecond) {
  {
    const std::lock_guard lock(worker_.mutex);
    worker_.answersBye = false;
  }
  const auto disposed = service_->dispose();
  ASSERT_TRUE(worker_.waitFor([&] { return worker_.received.size() == 1; }));
  loop_.advance(499ms);
  EXPECT_FALSE(disposed.isReady());
  loop_.advance(1ms);
  EXPECT_TRUE(disposed.isReady());

  worker_.report({"exit", "bye"});  // the menu closed at last
  deliver();
  EXPECT_THAT(events_, ::testing::IsEmpty());
}

TEST_F(WindowsTrayServiceTest, DestroyingTheServiceShutsTheWorkerDownAndCompletesAWaitingDispose) {
  {
    const std::lock_guard lock(worker_.mutex);
    worker_.answersBye = false;
  }
  (void)service_->showIcon("Exit", "Show", "Dravolin");
  const auto disposed = service_->dispose();
  service_.reset();
  deliver();
  EXPECT_TRUE(disposed.isReady());
  worker_.report({"restore"});  // reaches a service that is gone
  deliver();
  EXPECT_THAT(events_, ::testing::IsEmpty());
  EXPECT_EQ(worker_.kinds(), (std::vector{Kind::show, Kind::shutdown}));

  // Without a dispose the destructor sends the shutdown itself.
  ScriptedWorker other;
  { const WindowsTrayService dropped(loop_, other.body()); }
  EXPECT_TRUE(other.waitFor([&] { return other.received.size() == 1; }));
  EXPECT_EQ(other.kinds(), (std::vector{Kind::shutdown}));
  other.release();
}

// The worker's side of the icon, over a recording Shell_NotifyIconW.
class TrayIconStateTest : public ::testing::Test {
 protected:
  struct Call {
    std::uint32_t message;
    NotifyIconDataW data;
  };

  NotifyIconDataW data_{};
  std::vector<Call> calls_;
  TrayIconState state_{data_, 0x1234, 0x5678, [this](std::uint32_t message, NotifyIconDataW* data) {
                         EXPECT_EQ(data, &data_) << "one notify record for every call";
                         calls_.push_back({message, *data});
                         return 1;
                       }};

  std::vector<std::uint32_t> messages() const {
    std::vector<std::uint32_t> result;
    for (const auto& call : calls_) result.push_back(call.message);
    return result;
  }
  static TrayCommand show(std::string tooltip, std::optional<std::string> showLabel = std::nullopt,
                          std::optional<std::string> exitLabel = std::nullopt) {
    return TrayCommand::show(std::move(tooltip), std::move(showLabel), std::move(exitLabel));
  }
};

TEST_F(TrayIconStateTest, TheIconIsAddedOnceThenModifiedAndOnlyAShownIconIsRemoved) {
  EXPECT_TRUE(state_.apply(TrayCommand::hide()));
  EXPECT_TRUE(state_.apply(show("Dravolin")));
  EXPECT_TRUE(state_.apply(show("Dravolin 2")));
  EXPECT_TRUE(state_.apply(TrayCommand::hide()));
  EXPECT_TRUE(state_.apply(TrayCommand::hide()));
  EXPECT_TRUE(state_.apply(show("Dravolin")));
  state_.remove();
  state_.remove();
  EXPECT_EQ(messages(), (std::vector{kNimAdd, kNimModify, kNimDelete, kNimAdd, kNimDelete}));
  EXPECT_FALSE(state_.apply(TrayCommand::shutdown())) << "shutdown ends the loop";

  const auto& added = calls_[0].data;
  EXPECT_EQ(added.cbSize, 976U);
  EXPECT_EQ(added.window, 0x1234U);
  EXPECT_EQ(added.id, 1U);
  EXPECT_EQ(added.flags, 7U);
  EXPECT_EQ(added.callbackMessage, 0x8001U);
  EXPECT_EQ(added.icon, 0x5678U);
  EXPECT_EQ(std::u16string(added.tip), u"Dravolin");
  EXPECT_EQ(std::u16string(calls_[1].data.tip), u"Dravolin 2");
}

TEST_F(TrayIconStateTest, LabelsChangeOnlyWhereACommandNamesThem) {
  EXPECT_EQ(state_.showLabel(), "Show");
  EXPECT_EQ(state_.exitLabel(), "Exit");
  state_.apply(show("", std::nullopt, "Beenden"));
  EXPECT_EQ(state_.showLabel(), "Show");
  EXPECT_EQ(state_.exitLabel(), "Beenden");
  state_.apply(show("", "Anzeigen", std::nullopt));
  EXPECT_EQ(state_.showLabel(), "Anzeigen");
  EXPECT_EQ(state_.exitLabel(), "Beenden");
}

TEST_F(TrayIconStateTest, TooltipsAreCutTo127UnitsButNeverBetweenTheHalvesOfASurrogatePair) {
  const std::string emoji = "\xF0\x9F\x96\xA5";  // two UTF-16 units
  struct Case {
    std::string tooltip;
    std::u16string expected;
  };
  const Case cases[] = {
      {std::string(200, 'a'), std::u16string(127, u'a')},
      {std::string(127, 'b'), std::u16string(127, u'b')},
      {std::string(125, 'c') + emoji, std::u16string(125, u'c') + u"\U0001F5A5"},  // 127 units: whole
      {std::string(126, 'd') + emoji, std::u16string(126, u'd')},                  // the pair would be split
      {"short", u"short"},  // nothing of the longer tooltips before remains
  };
  for (const auto& c : cases) {
    state_.apply(show(c.tooltip));
    const auto& tip = calls_.back().data.tip;
    EXPECT_EQ(std::u16string(tip, c.expected.size()), c.expected);
    EXPECT_TRUE(std::all_of(std::begin(tip) + static_cast<std::ptrdiff_t>(c.expected.size()), std::end(tip),
                            [](char16_t unit) { return unit == u'\0'; }))
        << c.tooltip;
  }
}

}  // namespace
}  // namespace dravolin
