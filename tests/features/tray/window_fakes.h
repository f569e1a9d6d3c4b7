#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/async/future.h"
#include "features/tray/tray_service.h"
#include "features/tray/window_manager.h"

namespace dravolin::fakes {

// One log for the window and the tray, so tests see the order across both.
using CallLog = std::vector<std::string>;

// A window whose operations complete at once (or fail, for the names in `failing`), or wait for
// the test when listed in `held`.
class FakeWindowManager final : public WindowManager {
 public:
  FakeWindowManager(EventLoop& loop, std::shared_ptr<CallLog> log) : loop_(loop), log_(std::move(log)) {}

  EventStream<WindowEvent>& events() override { return events_; }

  Future<void> show() override { return call("window.show"); }
  Future<void> hide() override { return call("window.hide"); }
  Future<void> focus() override { return call("window.focus"); }
  Future<void> minimize() override { return call("window.minimize"); }
  Future<void> maximize() override { return call("window.maximize"); }
  Future<void> unmaximize() override { return call("window.unmaximize"); }
  Future<void> restore() override { return call("window.restore"); }
  Future<bool> isMaximized() override {
    log_->push_back("window.isMaximized");
    if (failing.count("window.isMaximized") != 0) return Future<bool>::failed(loop_, Error::failure("no answer"));
    if (held.count("window.isMaximized") != 0) {
      heldQueries.emplace_back(loop_);
      return heldQueries.back().future();
    }
    return Future<bool>::ready(loop_, maximized);
  }
  Future<void> setSkipTaskbar(bool skip) override { return call(skip ? "window.skipTaskbar(on)" : "window.skipTaskbar(off)"); }
  Future<void> setPreventClose(bool prevent) override {
    return call(prevent ? "window.preventClose(on)" : "window.preventClose(off)");
  }
  Future<void> setTitle(std::string title) override { return call("window.title(" + title + ")"); }
  Future<void> close() override { return call("window.close"); }
  Future<void> destroy() override { return call("window.destroy"); }
  Future<void> startDragging() override { return call("window.startDragging"); }

  bool maximized = false;
  std::set<std::string> failing;
  std::set<std::string> held;
  std::vector<Promise<bool>> heldQueries;

 private:
  Future<void> call(const std::string& name) {
    log_->push_back(name);
    if (failing.count(name) != 0) return Future<void>::failed(loop_, Error::failure(name + " failed"));
    return Future<void>::ready(loop_);
  }

  EventLoop& loop_;
  std::shared_ptr<CallLog> log_;
  EventStream<WindowEvent> events_;
};

// A notification area that may be missing; `dispose` can be held until the test releases it.
class FakeTrayService final : public TrayService {
 public:
  FakeTrayService(EventLoop& loop, std::shared_ptr<CallLog> log) : loop_(loop), log_(std::move(log)) {}

  [[nodiscard]] bool isAvailable() const override { return available; }
  EventStream<TrayEvent>& events() override { return events_; }
  Future<void> showIcon(std::string exitLabel, std::string showLabel, std::string tooltip) override {
    return call("tray.showIcon(" + exitLabel + "," + showLabel + "," + tooltip + ")", "tray.showIcon");
  }
  Future<void> hideIcon() override { return call("tray.hideIcon", "tray.hideIcon"); }
  Future<void> dispose() override {
    log_->push_back("tray.dispose");
    if (holdDispose) {
      heldDispose.emplace(loop_);
      return heldDispose->future();
    }
    return Future<void>::ready(loop_);
  }

  bool available = true;
  bool holdDispose = false;
  std::optional<Promise<void>> heldDispose;
  std::set<std::string> failing;

 private:
  Future<void> call(const std::string& entry, const std::string& name) {
    log_->push_back(entry);
    if (failing.count(name) != 0) return Future<void>::failed(loop_, Error::failure(name + " failed"));
    return Future<void>::ready(loop_);
  }

  EventLoop& loop_;
  std::shared_ptr<CallLog> log_;
  EventStream<TrayEvent> events_;
};

}  // namespace dravolin::fakes
