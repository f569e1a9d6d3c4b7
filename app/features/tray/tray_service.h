#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/async/future.h"
#include "core/loop/event_loop_provider.h"
#include "core/providers/provider_container.h"
#include "features/monitors/state/event_stream.h"

namespace dravolin {

// What the user asked for through the notification-area icon: "restore" (a click on the icon
// or its first menu item) or "exit" (the second menu item).
enum class TrayEvent { restore, exit };

std::optional<TrayEvent> parseTrayEvent(std::string_view text);

// The icon in the notification area: a tooltip and a two-item menu. Platform services
// implement it; they report the user's actions on `events` (on the loop thread) and remove
// the icon and stop their workers in `dispose`, or at the latest when destroyed.
class TrayService {
 public:
  virtual ~TrayService() = default;

  // Whether a notification area exists right now. Some desktops have none, and one may come
  // and go while the application runs.
  [[nodiscard]] virtual bool isAvailable() const = 0;
  virtual EventStream<TrayEvent>& events() = 0;

  // Shows the icon, or updates it when it is shown already. Does nothing after dispose.
  virtual Future<void> showIcon(std::string exitLabel, std::string showLabel, std::string tooltip) = 0;
  // Removes the icon if it is shown. Does nothing after dispose.
  virtual Future<void> hideIcon() = 0;
  // Removes the icon and ends the service; later calls do nothing.
  virtual Future<void> dispose() = 0;
};

// The service where there is no notification area at all (or none the platform layer
// supplied): never available, never shows anything.
class UnavailableTrayService final : public TrayService {
 public:
  explicit UnavailableTrayService(EventLoop& loop) : loop_(loop) {}

  [[nodiscard]] bool isAvailable() const override { return false; }
  EventStream<TrayEvent>& events() override { return events_; }
  Future<void> showIcon(std::string, std::string, std::string) override { return Future<void>::ready(loop_); }
  Future<void> hideIcon() override { return Future<void>::ready(loop_); }
  Future<void> dispose() override { return Future<void>::ready(loop_); }

 private:
  EventLoop& loop_;
  EventStream<TrayEvent> events_;
};

// The platform layer overrides this with its tray (Qt's system tray icon on Linux, the
// worker-thread service on Windows); by default there is none.
inline const Provider<TrayService> trayServiceProvider{
    "trayServiceProvider", [](ProviderContainer& container) -> std::shared_ptr<TrayService> {
      return std::make_shared<UnavailableTrayService>(container.read(eventLoopProvider));
    }};

}  // namespace dravolin
