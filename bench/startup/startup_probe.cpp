// Starts either the application (settings, session, views over the simulated fleet) or a
// minimal Qt Quick window, shows it at once and reports, one "name value" pair per line:
// first_frame_ms (from the start of the process to the first frame on screen), then, after
// 3 s for the simulated monitors to be found and read, idle_frames and idle_cpu_ms over 5 s of
// nothing happening, and last peak_rss_kb. bench/startup.sh runs it repeatedly and compares
// the two.
//
// Usage: dravolin_startup_probe app|minimal

#include <sys/resource.h>

#include <QElapsedTimer>
#include <QQuickStyle>
#include <QQuickView>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/sim/default_simulated_fleet.h"
#include "ui/app_session.h"
#include "ui/gui_application.h"

namespace {

// The simulated fleet is found, probed and read in a little over a second, with spinners
// turning meanwhile.
constexpr int kSettleMilliseconds = 3000;
constexpr int kIdleMilliseconds = 5000;

double cpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long peakRssKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Started first thing in main: both kinds measure the same way, from the process's start
// (creating the application object, loading the views) to their first frame.
QElapsedTimer startClock;

// The first frame after the start of the loop, then the frames and CPU time of the idle
// window once it has settled.
void measure(QQuickWindow& window) {
  auto* frames = new int(0);
  QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [frames] {
    if ((*frames)++ == 0) std::printf("first_frame_ms %.1f\n", static_cast<double>(startClock.nsecsElapsed()) / 1e6);
  }, Qt::QueuedConnection);
  QTimer::singleShot(kSettleMilliseconds, [frames] {
    const int framesBefore = *frames;
    const double cpuBefore = cpuMilliseconds();
    QTimer::singleShot(kIdleMilliseconds, [frames, framesBefore, cpuBefore] {
      std::printf("idle_frames %d\nidle_cpu_ms %.1f\npeak_rss_kb %ld\n", *frames - framesBefore,
                  cpuMilliseconds() - cpuBefore, peakRssKilobytes());
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  });
}

}  // namespace

int main(int argc, char** argv) {
  startClock.start();
  if (argc != 2 || (std::strcmp(argv[1], "app") != 0 && std::strcmp(argv[1], "minimal") != 0)) {
    std::fputs("Usage: dravolin_startup_probe app|minimal\n", stderr);
    return 2;
  }
  dravolin::GuiApplication application(argc, argv);
  QQuickStyle::setStyle("Basic");

  if (std::strcmp(argv[1], "minimal") == 0) {
    QQuickView view;
    view.setSource(QUrl("qrc:/startup/MinimalWindow.qml"));
    view.resize(1280, 880);
    view.show();
    measure(view);
    return dravolin::GuiApplication::exec();
  }

  using namespace dravolin;
  const auto folder = std::filesystem::temp_directory_path() / ("dravolin-startup-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  QtEventLoop loop;
  auto repository = std::make_shared<SettingsRepository>(loop, [folder] { return folder; });
  std::unique_ptr<AppSession> session;
  (void)repository->load().then([&](const AppSettings& settings) {
    session = std::make_unique<AppSession>(loop, repository, settings,
                                           MonitorSource{std::make_shared<SimulatedFleet>(defaultSimulatedFleetConfig())},
                                           AppSession::Reveal::byCaller, [] { GuiApplication::exit(0); });
    session->view().show();
    measure(session->view());
  });
  const int code = GuiApplication::exec();
  session.reset();
  std::filesystem::remove_all(folder);
  return code;
}
