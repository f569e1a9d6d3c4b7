#include "ui/adapters/qt_event_loop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <vector>

namespace dravolin {
namespace {

using namespace std::chrono_literals;

// Counts the timer events the application's timers receive (on Windows, Qt's event dispatcher
// gets one of its own for each).
class TimerEvents final : public QObject {
 public:
  TimerEvents() { QCoreApplication::instance()->installEventFilter(this); }
  ~TimerEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Timer && qobject_cast<QTimer*>(watched) != nullptr) ++count;
    return QObject::eventFilter(watched, event);
  }
};

void runFor(std::chrono::milliseconds duration) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < duration.count()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A cancelled timer leaves nothing behind that could wake the application: an idle screen
// must not be woken by the deadlines of operations that finished long ago.
TEST(QtEventLoopTest, CancelledTimersNeverFireAndTimersDueTogetherKeepTheirOrder) {
  QtEventLoop loop;
  std::vector<char> ran;
  Timer first = loop.startTimer(30ms, [&ran] { ran.push_back('a'); });
  Timer cancelled = loop.startTimer(30ms, [&ran] { ran.push_back('x'); });
  Timer second = loop.startTimer(30ms, [&ran] { ran.push_back('b'); });
  Timer dropped = loop.startTimer(40ms, [&ran] { ran.push_back('y'); });
  cancelled.cancel();
  dropped = Timer();  // replaced: cancelled too

  TimerEvents events;
  runFor(150ms);
  EXPECT_EQ(ran, (std::vector<char>{'a', 'b'}));
  EXPECT_EQ(events.count, 2) << "only the timers still wanted fire";
  EXPECT_FALSE(first.isActive());
}

}  // namespace
}  // namespace dravolin
