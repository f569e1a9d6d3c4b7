// Opens the KRE27FWM's picture tab through the views, on the simulated fleet with the usual
// DDC/CI timing (40 ms a read, 50 ms kept free after each), and reports one "name value" pair
// per line: picture_tab_ms (from the tab's button to the last row in view showing its value;
// the rows of the closed groups are not in view),
// picture_tab_reads (the monitor's reads in that time) and picture_tab_floor_ms (what those
// reads cost at best: reads x 40 ms + (reads - 1) x 50 ms); then, after a settling second with
// the card open, card_idle_frames, card_idle_timers and card_idle_font_cache_timers (Qt's own)
// over 10 s of nothing happening.
// bench/osd_card.sh runs it repeatedly.
//
// Usage: dravolin_osd_card_probe

#include <QQuickStyle>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "features/monitors/specs/home_tab.h"
#include "platform/sim/default_simulated_fleet.h"
#include "ui/adapters/home_model.h"
#include "ui/app_session.h"
#include "ui/gui_application.h"
#include "ui/osd/osd_cards_model.h"

namespace dravolin {
namespace {

constexpr int kStartMilliseconds = 3000;  // the home screen's own reads are over by then
constexpr int kSettleMilliseconds = 1000;
constexpr int kIdleMilliseconds = 10000;
constexpr double kReadMilliseconds = 40;
constexpr double kGapMilliseconds = 50;

// Counts the timer events the whole application receives, but those of the probe's own clock.
// Qt's font cache ages its glyphs every 10 s from a plain parentless object, in any window that
// shows text; those are counted apart.
class TimerCounter final : public QObject {
 public:
  explicit TimerCounter(const QObject* ignored) : ignored_(ignored) {}
  int count = 0;
  int fontCacheCount = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Timer && watched != ignored_) {
      const bool plainObject = watched->metaObject() == &QObject::staticMetaObject && watched->parent() == nullptr;
      ++(plainObject ? fontCacheCount : count);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  const QObject* ignored_;
};

class Probe {
 public:
  Probe(AppSession& session, SimulatedMonitor& monitor) : session_(session), monitor_(monitor) {}

  void openTab() {
    const int tab = static_cast<int>(HomeTab::picture);
    readsBefore_ = monitor_.getCallCount();
    clock_.start();
    session_.home().toggleTab(tab);
    poll_ = new QTimer(&session_.view());
    QObject::connect(poll_, &QTimer::timeout, [this, tab] {
      SettingRowsModel* body = session_.osdCards().body(tab);
      if (body == nullptr || body->waitingForValues()) return;
      poll_->stop();
      const double elapsed = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
      const auto reads = static_cast<double>(monitor_.getCallCount() - readsBefore_);
      std::printf("picture_tab_ms %.1f\npicture_tab_reads %.0f\npicture_tab_floor_ms %.0f\n", elapsed, reads,
                  reads * kReadMilliseconds + (reads - 1) * kGapMilliseconds);
      QTimer::singleShot(kSettleMilliseconds, [this] { idle(); });
    });
    poll_->start(1);
  }

 private:
  void idle() {
    QObject::connect(&session_.view(), &QQuickWindow::frameSwapped, [this] { ++idleFrames_; });
    QCoreApplication::instance()->installEventFilter(&idleTimers_);
    idleClock_.setSingleShot(true);
    QObject::connect(&idleClock_, &QTimer::timeout, [this] {
      QCoreApplication::instance()->removeEventFilter(&idleTimers_);
      std::printf("card_idle_frames %d\ncard_idle_timers %d\ncard_idle_font_cache_timers %d\n", idleFrames_,
                  idleTimers_.count, idleTimers_.fontCacheCount);
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
    idleClock_.start(kIdleMilliseconds);
  }

  AppSession& session_;
  SimulatedMonitor& monitor_;
  QElapsedTimer clock_;
  std::uint64_t readsBefore_ = 0;
  QTimer* poll_ = nullptr;
  QTimer idleClock_;
  TimerCounter idleTimers_{&idleClock_};
  int idleFrames_ = 0;
};

}  // namespace
}  // namespace dravolin

int main(int argc, char** argv) {
  using namespace dravolin;
  GuiApplication application(argc, argv);
  QQuickStyle::setStyle("Basic");
  const auto folder = std::filesystem::temp_directory_path() / ("dravolin-osd-card-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  QtEventLoop loop;
  auto repository = std::make_shared<SettingsRepository>(loop, [folder] { return folder; });
  const auto fleet = std::make_shared<SimulatedFleet>(defaultSimulatedFleetConfig());
  std::unique_ptr<AppSession> session;
  std::unique_ptr<Probe> probe;
  (void)repository->load().then([&](const AppSettings& settings) {
    session = std::make_unique<AppSession>(loop, repository, settings, MonitorSource{fleet}, AppSession::Reveal::byCaller,
                                           [] { GuiApplication::exit(0); });
    session->view().show();
    probe = std::make_unique<Probe>(*session, fleet->monitor(0));
    QTimer::singleShot(kStartMilliseconds, [&probe] { probe->openTab(); });
  });
  const int code = GuiApplication::exec();
  probe.reset();
  session.reset();
  std::filesystem::remove_all(folder);
  return code;
}
