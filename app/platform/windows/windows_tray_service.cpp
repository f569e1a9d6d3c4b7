#include "platform/windows/windows_tray_service.h"

#include <optional>
#include <utility>

#include "core/async/background_thread.h"

namespace dravolin {

struct WindowsTrayService::State {
  EventStream<TrayEvent> events;
  bool disposed = false;
  bool closed = false;  // no event is emitted any more
  std::optional<Promise<void>> bye;
  Timer byeDeadline;
  std::shared_ptr<LoopMailbox> mailbox;

  void receive(const std::string& text) {
    if (text == "bye") {
      finishDispose();
      return;
    }
    if (closed) return;
    if (const auto event = parseTrayEvent(text)) events.emit(*event);
  }

  // Ends the service's side, whether the worker said "bye" or the wait ran out.
  void finishDispose() {
    if (!bye || bye->isSettled()) return;
    byeDeadline.cancel();
    mailbox->close();
    closed = true;
    bye->resolve();
  }
};

WindowsTrayService::WindowsTrayService(EventLoop& loop, Worker worker)
    : loop_(loop), state_(std::make_shared<State>()) {
  state_->mailbox = LoopMailbox::create(loop);
  link_ = std::make_shared<TrayWorkerLink>([mailbox = state_->mailbox, weak = std::weak_ptr(state_)](std::string text) {
    mailbox->post([weak, text = std::move(text)] {
      if (const auto state = weak.lock()) state->receive(text);
    });
  });
  // The worker keeps the link (and through it the mailbox) alive however long it runs; it is
  // never waited for on the loop thread.
  startBackgroundThread([worker = std::move(worker), link = link_] { worker(*link); });
}

WindowsTrayService::~WindowsTrayService() {
  if (!state_->disposed) send(TrayCommand::shutdown());
  state_->finishDispose();  // a dispose still waiting completes now
  state_->mailbox->close();
}

EventStream<TrayEvent>& WindowsTrayService::events() { return state_->events; }

void WindowsTrayService::send(TrayCommand command) { link_->send(std::move(command)); }

Future<void> WindowsTrayService::showIcon(std::string exitLabel, std::string showLabel, std::string tooltip) {
  if (!state_->disposed) {
    const auto label = [](std::string& text) -> std::optional<std::string> {
      if (text.empty()) return std::nullopt;
      return std::move(text);
    };
    send(TrayCommand::show(std::move(tooltip), label(showLabel), label(exitLabel)));
  }
  return Future<void>::ready(loop_);
}

Future<void> WindowsTrayService::hideIcon() {
  if (!state_->disposed) send(TrayCommand::hide());
  return Future<void>::ready(loop_);
}

Future<void> WindowsTrayService::dispose() {
  if (state_->disposed) return Future<void>::ready(loop_);
  state_->disposed = true;
  Promise<void> bye(loop_);
  state_->bye = bye;
  send(TrayCommand::shutdown());
  state_->byeDeadline = loop_.startTimer(kByeWait, [weak = std::weak_ptr(state_)] {
    if (const auto state = weak.lock()) state->finishDispose();
  });
  return bye.future();
}

}  // namespace dravolin
