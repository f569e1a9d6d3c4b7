#include "platform/global_shortcuts_backend.h"

#include <memory>

#include "core/loop/event_loop_provider.h"
#include "features/hotkeys/global_shortcuts_service.h"
#if defined(__linux__)
#include "platform/linux/hotkeys/x11_global_shortcuts.h"
#endif

namespace dravolin {

void useGlobalShortcutsBackend(ProviderContainer& container, DisplayServer server, const std::string& x11Display) {
  container.overrideFactory(globalShortcutsServiceProvider,
                            [server, x11Display](ProviderContainer& scope) -> std::shared_ptr<GlobalShortcutsService> {
#if defined(__linux__)
                              if (server == DisplayServer::x11) {
                                return std::make_shared<X11GlobalShortcuts>(scope.read(eventLoopProvider), x11Display);
                              }
                              return std::make_shared<UnavailableGlobalShortcuts>(
                                  server == DisplayServer::wayland ? GlobalShortcutsAvailability::waylandWithoutPortal
                                                                   : GlobalShortcutsAvailability::noDisplayServer);
#else
                              (void)scope;
                              (void)server;
                              (void)x11Display;
                              return std::make_shared<UnavailableGlobalShortcuts>(
                                  GlobalShortcutsAvailability::notOnThisPlatform);
#endif
                            });
}

}  // namespace dravolin
