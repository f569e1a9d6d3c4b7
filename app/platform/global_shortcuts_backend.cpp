#include "platform/global_shortcuts_backend.h"

#include <memory>

#include "core/loop/event_loop_provider.h"
#include "features/hotkeys/global_shortcuts_service.h"
#if defined(__linux__)
#include "platform/linux/hotkeys/portal_global_shortcuts.h"
#include "platform/linux/hotkeys/x11_global_shortcuts.h"
#elif defined(_WIN32)
#include "platform/windows/win32.h"
#include "platform/windows/windows_global_shortcuts.h"
#endif

namespace dravolin {

void useGlobalShortcutsBackend(ProviderContainer& container, DisplayServer server, GlobalShortcutsEndpoints endpoints) {
  container.overrideFactory(globalShortcutsServiceProvider,
                            [server, endpoints](ProviderContainer& scope) -> std::shared_ptr<GlobalShortcutsService> {
#if defined(__linux__)
                              switch (server) {
                                case DisplayServer::x11:
                                  return std::make_shared<X11GlobalShortcuts>(scope.read(eventLoopProvider),
                                                                              endpoints.x11Display);
                                case DisplayServer::wayland:
                                  return std::make_shared<PortalGlobalShortcuts>(scope.read(eventLoopProvider),
                                                                                 endpoints.sessionBus);
                                case DisplayServer::none: break;
                              }
                              return std::make_shared<UnavailableGlobalShortcuts>(
                                  GlobalShortcutsAvailability::noDisplayServer);
#elif defined(_WIN32)
                              // Windows has one kind of global shortcut, whatever draws the window.
                              (void)server;
                              (void)endpoints;
                              return std::make_shared<WindowsGlobalShortcuts>(scope.read(eventLoopProvider),
                                                                              std::make_shared<Win32>());
#else
                              (void)scope;
                              (void)server;
                              (void)endpoints;
                              return std::make_shared<UnavailableGlobalShortcuts>(
                                  GlobalShortcutsAvailability::notOnThisPlatform);
#endif
                            });
}

}  // namespace dravolin
