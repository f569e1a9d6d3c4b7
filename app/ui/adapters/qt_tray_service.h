#pragma once

#include <QMenu>
#include <QSystemTrayIcon>
#include <memory>

#include "core/loop/event_loop.h"
#include "features/tray/tray_service.h"

namespace dravolin {

// The notification-area icon through Qt's system tray icon: a left click or the first menu
// item restores, the second exits. Where the desktop has no tray host the service reports
// itself unavailable and shows nothing.
class QtTrayService final : public TrayService {
 public:
  explicit QtTrayService(EventLoop& loop);
  ~QtTrayService() override;

  [[nodiscard]] bool isAvailable() const override;
  EventStream<TrayEvent>& events() override { return events_; }
  Future<void> showIcon(std::string exitLabel, std::string showLabel, std::string tooltip) override;
  Future<void> hideIcon() override;
  Future<void> dispose() override;

 private:
  EventLoop& loop_;
  EventStream<TrayEvent> events_;
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  bool disposed_ = false;
};

}  // namespace dravolin
