// The application library's entry: loads the settings, builds the interface and runs it.

#include <cstdio>
#include <utility>

#include "contract/kelvane_app.h"
#include "dravolin_version.h"
#include "features/shell/instance_events_service.h"
#include "ui/app_options.h"
#include "ui/app_session.h"
#include "ui/app_start.h"
#include "ui/gui_application.h"

namespace dravolin {
namespace {

constexpr const char* kInstanceChannel = "kelvane/instance_events";

struct InstanceSink {
  QtEventLoop* loop;
};

// Runs on the runner's listener thread: the event goes to the loop thread as a plain string.
void deliverInstanceEvent(void* context, const char* channel, const char* event) {
  if (std::string_view(channel) != kInstanceChannel) return;
  auto* sink = static_cast<InstanceSink*>(context);
  sink->loop->post([text = std::string(event)] { InstanceEventsService::instance().deliver(text); });
}

}  // namespace
}  // namespace dravolin

extern "C" __attribute__((visibility("default"))) int kelvane_app_run(int argc, char** argv,
                                                                     const KelvaneEventChannels* channels) {
  using namespace dravolin;
  std::vector<std::string> arguments(argv, argv + argc);
  const AppOptions options = parseAppOptions(arguments);
  if (options.help) {
    std::fputs(kAppUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("kelvane %s\n", kVersion);
    return 0;
  }
  const auto monitors = monitorSourceFor(options);
  if (!monitors) return 2;

  int qtArgc = 1;
  char programName[] = "kelvane";
  char* qtArgv[] = {programName, nullptr};
  GuiApplication application(qtArgc, qtArgv);
  configureApplication();

  QtEventLoop loop;
  auto repository = std::make_shared<SettingsRepository>(loop, [] { return systemSettingsFolder(); });
  std::unique_ptr<AppSession> session;
  InstanceSink sink{&loop};

  (void)repository->load().then([&](const AppSettings& settings) {
    // Detached as soon as the application decides to end, so that a launch from then on starts
    // the next instance instead of being answered by a loop that is about to stop.
    auto endApplication = [channels] {
      if (channels != nullptr) channels->detach(channels->runnerContext);
      GuiApplication::exit(0);
    };
    session = std::make_unique<AppSession>(loop, repository, settings, *monitors, AppSession::Reveal::afterStartDelay,
                                           std::move(endApplication));
    if (channels != nullptr) channels->attach(channels->runnerContext, deliverInstanceEvent, &sink);
  });
  const int code = GuiApplication::exec();
  if (channels != nullptr) channels->detach(channels->runnerContext);
  session.reset();
  return code;
}
