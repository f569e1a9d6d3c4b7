/*
 * Answers the portal's D-Bus calls on a connection and thread of its own, and sends key signals
 * when a test asks. The thread processes incoming messages with the mutex held; the test's calls
 * take the same mutex, so settings, records and the connection are not touched by both at once. A
 * message goes from onMessage to handle, which answers it or passes it to createSession or
 * bindShortcuts. Those two reply with a request path first and then send the outcome as a Response
 * signal from that path.
 */
#include "stand_in_portal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>

namespace dravolin::testing {
namespace {

// Both an object of its own and the prefix of the request and session paths, which is why it is
// registered as a fallback that also receives calls to paths below it.
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kShortcuts = "org.freedesktop.portal.GlobalShortcuts";

// The string values of an a{sv} (other values skipped).
std::map<std::string, std::string> readStrings(sd_bus_message* message) {
  std::map<std::string, std::string> values;
  if (sd_bus_message_enter_container(message, 'a', "{sv}") <= 0) return values;
  // Each entry must be read to its end before it can be left, so a value of another type is
  // skipped explicitly. The strings belong to the message, and the map keeps copies.
  while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
    const char* key = nullptr;
    sd_bus_message_read(message, "s", &key);
    const char* value = nullptr;
    if (sd_bus_message_enter_container(message, 'v', "s") > 0) {
      sd_bus_message_read(message, "s", &value);
      values[key] = value;
      sd_bus_message_exit_container(message);
    } else {
      sd_bus_message_skip(message, "v");
    }
    sd_bus_message_exit_container(message);
  }
  sd_bus_message_exit_container(message);
  return values;
}

// A caller's part of request and session paths: its unique name without ':' and with '_'.
std::string senderPart(sd_bus_message* message) {
  // The + 1 steps over the leading colon: ":1.42" becomes "1_42".
  std::string sender = sd_bus_message_get_sender(message) + 1;
  for (auto& c : sender) {
    if (c == '.') c = '_';
  }
  return sender;
}

}  // namespace

StandInPortal::StandInPortal(const std::string& address) {
  // Gives the destructor a way to wake the thread out of poll().
  stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (stopFd_ < 0 || sd_bus_new(&bus_) < 0) return;
  // The chain stops at the first failure and leaves ok_ false, with no thread started. The name is
  // requested last, when the object is already registered; calls that arrive before the thread
  // runs wait in the connection.
  ok_ = sd_bus_set_address(bus_, address.c_str()) >= 0 && sd_bus_set_bus_client(bus_, 1) >= 0 &&
        sd_bus_start(bus_) >= 0 &&
        sd_bus_add_fallback(bus_, &objects_, kPortalPath, &StandInPortal::onMessage, this) >= 0 &&
        sd_bus_request_name(bus_, "org.freedesktop.portal.Desktop", 0) >= 0;
  if (ok_) thread_ = std::thread([this] { run(); });
}

StandInPortal::~StandInPortal() {
  if (thread_.joinable()) {
    // The flag is set before the wake-up, so the thread finds it when poll() returns. The join
    // must come before the connection is released, because run() uses it until it ends.
    stopping_ = true;
    const std::uint64_t one = 1;
    (void)!write(stopFd_, &one, sizeof one);
    thread_.join();
  }
  sd_bus_slot_unref(objects_);
  sd_bus_flush_close_unref(bus_);
  if (stopFd_ >= 0) close(stopFd_);
}

void StandInPortal::run() {
  while (!stopping_) {
    {
      const std::lock_guard lock(mutex_);
      // Works off all that is queued, one message at a time, until nothing is left or an error is
      // returned.
      while (sd_bus_process(bus_, nullptr) > 0) {
      }
    }
    std::array<pollfd, 2> fds{{{stopFd_, POLLIN, 0}, {sd_bus_get_fd(bus_), POLLIN, 0}}};
    // The mutex is free during this wait, which is when the test's calls get their turn. The 50 ms
    // limit makes the loop look again even if neither descriptor reports anything.
    poll(fds.data(), fds.size(), 50);
  }
}

void StandInPortal::refuse(std::set<std::string> ids) {
  const std::lock_guard lock(mutex_);
  refused_ = std::move(ids);
}

void StandInPortal::cancelBinds(bool cancel) {
  const std::lock_guard lock(mutex_);
  cancel_ = cancel;
}

std::vector<StandInPortal::BindCall> StandInPortal::binds() const {
  const std::lock_guard lock(mutex_);
  return binds_;
}

std::vector<std::string> StandInPortal::closedSessions() const {
  const std::lock_guard lock(mutex_);
  return closedSessions_;
}

std::string StandInPortal::lastSession() const {
  const std::lock_guard lock(mutex_);
  // Empty until the first bind has arrived.
  return binds_.empty() ? std::string() : binds_.back().session;
}

void StandInPortal::activate(const std::string& session, const std::string& id) { emitPress("Activated", session, id); }
void StandInPortal::deactivate(const std::string& session, const std::string& id) {
  emitPress("Deactivated", session, id);
}

void StandInPortal::emitPress(const char* member, const std::string& session, const std::string& id) {
  const std::lock_guard lock(mutex_);
  // Sent from the caller's thread. The arguments are session, shortcut id, a fixed timestamp and
  // an empty options dictionary; the flush sends the signal out now instead of leaving it to the
  // thread.
  sd_bus_emit_signal(bus_, kPortalPath, kShortcuts, member, "osta{sv}", session.c_str(), id.c_str(),
                     std::uint64_t{1000}, 0);
  sd_bus_flush(bus_);
}

int StandInPortal::onMessage(sd_bus_message* message, void* userdata, sd_bus_error* /*error*/) {
  return static_cast<StandInPortal*>(userdata)->handle(message);
}

// Called with the mutex held (from sd_bus_process).
int StandInPortal::handle(sd_bus_message* message) {
  const std::string path = sd_bus_message_get_path(message);
  if (path == kPortalPath && sd_bus_message_is_method_call(message, "org.freedesktop.DBus.Properties", "Get") > 0) {
    const char* interface = nullptr;
    const char* property = nullptr;
    sd_bus_message_read(message, "ss", &interface, &property);
    if (std::strcmp(interface, kShortcuts) != 0 || std::strcmp(property, "version") != 0) return 0;
    sd_bus_reply_method_return(message, "v", "u", 1U);
    return 1;
  }
  if (path == kPortalPath && sd_bus_message_is_method_call(message, kShortcuts, "CreateSession") > 0) {
    return createSession(message);
  }
  if (path == kPortalPath && sd_bus_message_is_method_call(message, kShortcuts, "BindShortcuts") > 0) {
    return bindShortcuts(message);
  }
  if (sd_bus_message_is_method_call(message, "org.freedesktop.portal.Session", "Close") > 0) {
    // The call is addressed to the session object, so the path is the session's handle.
    closedSessions_.push_back(path);
    sd_bus_reply_method_return(message, "");
    return 1;
  }
  if (sd_bus_message_is_method_call(message, "org.freedesktop.portal.Request", "Close") > 0) {
    // Acknowledged and nothing more: the Response was already sent while the original call was
    // handled.
    sd_bus_reply_method_return(message, "");
    return 1;
  }
  return 0;
}

int StandInPortal::createSession(sd_bus_message* message) {
  auto options = readStrings(message);
  const auto sender = senderPart(message);
  // The path follows from the caller's name and its token, so a caller can subscribe to the
  // Response before it makes the call. Sender ":1.42" with token "t1" gives a path ending in
  // /request/1_42/t1.
  const auto request = std::string(kPortalPath) + "/request/" + sender + "/" + options["handle_token"];
  const auto session = std::string(kPortalPath) + "/session/" + sender + "/" + options["session_handle_token"];
  sd_bus_reply_method_return(message, "o", request.c_str());
  // The session handle is a string by the interface's definition.
  sd_bus_emit_signal(sd_bus_message_get_bus(message), request.c_str(), "org.freedesktop.portal.Request", "Response",
                     "ua{sv}", 0U, 1, "session_handle", "s", session.c_str());
  return 1;
}

int StandInPortal::bindShortcuts(sd_bus_message* message) {
  BindCall call;
  const char* session = nullptr;
  // The arguments have to be read in the order of the signature: session, shortcuts, parent
  // window, options. The parent window is read just to get to the options.
  sd_bus_message_read(message, "o", &session);
  call.session = session;
  sd_bus_message_enter_container(message, 'a', "(sa{sv})");
  while (sd_bus_message_enter_container(message, 'r', "sa{sv}") > 0) {
    const char* id = nullptr;
    sd_bus_message_read(message, "s", &id);
    auto details = readStrings(message);
    call.shortcuts.emplace_back(id, details["preferred_trigger"]);
    sd_bus_message_exit_container(message);
  }
  sd_bus_message_exit_container(message);
  const char* parentWindow = nullptr;
  sd_bus_message_read(message, "s", &parentWindow);
  auto options = readStrings(message);
  const auto request = std::string(kPortalPath) + "/request/" + senderPart(message) + "/" + options["handle_token"];
  // Recorded before the answer goes out, so a client that has seen the outcome can rely on binds()
  // holding the call. Cancelled binds are recorded too.
  binds_.push_back(call);
  sd_bus_reply_method_return(message, "o", request.c_str());

  sd_bus_message* response = nullptr;
  sd_bus_message_new_signal(sd_bus_message_get_bus(message), &response, request.c_str(),
                            "org.freedesktop.portal.Request", "Response");
  // In the portal's protocol 0 means success and 1 that the user cancelled.
  sd_bus_message_append(response, "u", cancel_ ? 1U : 0U);
  sd_bus_message_open_container(response, 'a', "{sv}");
  // A cancelled request gets an empty dictionary. Otherwise its one entry holds the granted
  // shortcuts, and the containers opened here must be closed in reverse.
  if (!cancel_) {
    sd_bus_message_open_container(response, 'e', "sv");
    sd_bus_message_append(response, "s", "shortcuts");
    sd_bus_message_open_container(response, 'v', "a(sa{sv})");
    sd_bus_message_open_container(response, 'a', "(sa{sv})");
    for (const auto& [id, trigger] : call.shortcuts) {
      // Refusal has no code of its own: the shortcut is just absent from the list. With the second
      // of two refused, the response still says success and names the first.
      if (refused_.contains(id)) continue;
      sd_bus_message_append(response, "(sa{sv})", id.c_str(), 2, "description", "s", id.c_str(), "trigger_description",
                            "s", trigger.c_str());
    }
    sd_bus_message_close_container(response);
    sd_bus_message_close_container(response);
    sd_bus_message_close_container(response);
  }
  sd_bus_message_close_container(response);
  // Without a bus given, the message goes out on the one it was created for. Sending takes its own
  // reference, so ours is dropped afterwards.
  sd_bus_send(nullptr, response, nullptr);
  sd_bus_message_unref(response);
  return 1;
}

}  // namespace dravolin::testing
