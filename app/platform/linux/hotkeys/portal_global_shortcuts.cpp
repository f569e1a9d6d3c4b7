/*
 * Binds global shortcuts through the desktop portal's D-Bus interface and passes presses, releases
 * and binding results to a listener on the event loop. A bus thread owns the connection; bind()
 * only leaves the newest set under a mutex and wakes it. Once the portal has answered a version
 * query, the thread creates a session, waits for its Response signal, binds the set in that
 * session and waits for a second Response. A generation number ties each request to the set it was
 * made for, so that answers for a replaced set are dropped. Results return as posted tasks, and
 * key repeat is produced on the loop side.
 */
#include "platform/linux/hotkeys/portal_global_shortcuts.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/linux/hotkeys/portal_triggers.h"
#include "platform/linux/sd_bus_poll.h"

namespace dravolin {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kShortcutsInterface = "org.freedesktop.portal.GlobalShortcuts";
constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";
constexpr const char* kSessionInterface = "org.freedesktop.portal.Session";
constexpr std::uint32_t kResponseSuccess = 0;

// Releases the message on every way out of the scope, including when building it failed halfway.
struct MessageRef {
  sd_bus_message* message = nullptr;
  ~MessageRef() { sd_bus_message_unref(message); }
};

// Walks an a{sv} and hands each key to `read`, which reads its variant or returns false to
// have it skipped.
bool readVardict(sd_bus_message* message, const std::function<bool(const std::string& key)>& read) {
  if (sd_bus_message_enter_container(message, 'a', "{sv}") < 0) return false;
  while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
    const char* key = nullptr;
    if (sd_bus_message_read(message, "s", &key) < 0) return false;
    // The callback must either consume the whole variant or leave it untouched and return false; a
    // half-read variant makes leaving the entry fail and ends the walk.
    if (!read(key) && sd_bus_message_skip(message, "v") < 0) return false;
    if (sd_bus_message_exit_container(message) < 0) return false;
  }
  return sd_bus_message_exit_container(message) >= 0;
}

// The session handle of CreateSession's results: a string by the interface's definition, an
// object path from some portals.
std::optional<std::string> readSessionHandle(sd_bus_message* message) {
  std::optional<std::string> handle;
  const bool read = readVardict(message, [&](const std::string& key) {
    if (key != "session_handle") return false;
    // Entering a variant with the wrong type fails without moving the read position, so the second
    // type can be tried on the same value. If neither fits, returning false has the variant
    // skipped.
    for (const char* type : {"s", "o"}) {
      if (sd_bus_message_enter_container(message, 'v', type) > 0) {
        const char* value = nullptr;
        if (sd_bus_message_read_basic(message, type[0], &value) >= 0) handle = value;
        sd_bus_message_exit_container(message);
        return true;
      }
    }
    return false;
  });
  // A handle found before the walk failed is dropped too, so a malformed reply counts as having no
  // handle.
  return read ? handle : std::nullopt;
}

// The ids of BindShortcuts' results: the shortcuts the desktop bound.
std::vector<std::string> readBoundIds(sd_bus_message* message) {
  std::vector<std::string> ids;
  readVardict(message, [&](const std::string& key) {
    if (key != "shortcuts" || sd_bus_message_enter_container(message, 'v', "a(sa{sv})") <= 0) return false;
    if (sd_bus_message_enter_container(message, 'a', "(sa{sv})") > 0) {
      while (sd_bus_message_enter_container(message, 'r', "sa{sv}") > 0) {
        const char* id = nullptr;
        if (sd_bus_message_read(message, "s", &id) >= 0) ids.emplace_back(id);
        // The shortcut's properties are not needed, but sd-bus refuses to leave a struct with
        // unread content, so they have to be skipped.
        sd_bus_message_skip(message, "a{sv}");
        sd_bus_message_exit_container(message);
      }
      sd_bus_message_exit_container(message);
    }
    sd_bus_message_exit_container(message);
    return true;
  });
  return ids;
}

}  // namespace

// Owns the connection and every exchange with the portal; reports to the loop only through
// the callbacks, which post.
class PortalGlobalShortcuts::BusThread {
 public:
  // Called on the bus thread, except that a failed eventfd is reported from the constructor; the
  // functions must therefore be callable from either thread.
  struct Reports {
    std::function<void(bool offered)> availability;
    std::function<void(std::map<Shortcut, GrabOutcome>)> outcomes;
    std::function<void(Shortcut)> activated;
    std::function<void(Shortcut)> deactivated;
  };

  BusThread(std::string address, Reports reports) : reports_(std::move(reports)) {
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) {
      reports_.availability(false);
      return;
    }
    // Started in the constructor's body, when all members are initialised, including those
    // declared after thread_. If open() fails the thread ends, and later want() calls only store
    // their set.
    thread_ = std::thread([this, address = std::move(address)] {
      if (open(address)) run();
    });
  }
  ~BusThread() {
    if (thread_.joinable()) {
      // Set before the wake-up: run() tests the flag after poll() returns, and would go back to
      // sleep if it consumed the wake-up first.
      stopping_ = true;
      wake();
      thread_.join();
    }
    sd_bus_slot_unref(activatedSlot_);
    sd_bus_slot_unref(deactivatedSlot_);
    sd_bus_slot_unref(responseSlot_);
    // Not flushed: a wedged bus that takes nothing would hold the end up. The portal ends the
    // session with the connection.
    sd_bus_close_unref(bus_);
    if (wakeFd_ >= 0) close(wakeFd_);
  }
  BusThread(const BusThread&) = delete;
  BusThread& operator=(const BusThread&) = delete;

  // From the loop thread: the set to bind once the portal is there.
  void want(std::vector<Shortcut> shortcuts) {
    {
      const std::lock_guard lock(mutex_);
      wanted_ = std::move(shortcuts);
      ++wantedGeneration_;
    }
    wake();
  }

 private:
  enum class Step { createSession, bindShortcuts };
  // What a request path in pending_ stands for: which call it belongs to, and which generation of
  // the wanted set it serves.
  struct Pending {
    Step step;
    std::uint64_t generation;
  };

  // The eventfd adds up writes until run() reads it, so a wake-up sent while the thread is busy is
  // not lost: the next poll() returns at once.
  void wake() const {
    const std::uint64_t one = 1;
    (void)!write(wakeFd_, &one, sizeof one);
  }

  bool open(const std::string& address) {
    int opened = 0;
    if (address.empty()) {
      opened = sd_bus_open_user(&bus_);
    } else {
      opened = sd_bus_new(&bus_);
      if (opened >= 0) opened = sd_bus_set_address(bus_, address.c_str());
      if (opened >= 0) opened = sd_bus_set_bus_client(bus_, 1);
      if (opened >= 0) opened = sd_bus_start(bus_);
    }
    const char* unique = nullptr;
    // The matches are in place before any request is sent, so an early signal cannot be missed.
    // Response is matched on every path, because request paths differ per call; onResponse() picks
    // out its own through pending_. The version query comes last and its answer decides whether
    // the portal is offered.
    if (opened < 0 || sd_bus_get_unique_name(bus_, &unique) < 0 ||
        sd_bus_match_signal(bus_, &responseSlot_, kPortal, nullptr, kRequestInterface, "Response", &onResponse, this) < 0 ||
        sd_bus_match_signal(bus_, &activatedSlot_, kPortal, kPortalPath, kShortcutsInterface, "Activated", &onActivated,
                            this) < 0 ||
        sd_bus_match_signal(bus_, &deactivatedSlot_, kPortal, kPortalPath, kShortcutsInterface, "Deactivated",
                            &onDeactivated, this) < 0 ||
        sd_bus_call_method_async(bus_, nullptr, kPortal, kPortalPath, "org.freedesktop.DBus.Properties", "Get",
                                 &onVersion, this, "ss", kShortcutsInterface, "version") < 0) {
      reports_.availability(false);
      return false;
    }
    // Request paths end in the caller's unique name without its ':' and with '_' for '.'.
    sender_ = unique + 1;
    // For example, ":1.42" becomes "1_42".
    for (auto& c : sender_) {
      if (c == '.') c = '_';
    }
    return true;
  }

  void run() {
    while (!stopping_) {
      while (sd_bus_process(bus_, nullptr) > 0) {
      }
      // Runs after the incoming messages, so a version reply just processed takes effect in this
      // pass, and before sd_bus_get_events(), so that calls queued here are counted when it says
      // whether to wait for writing.
      if (portalOffered_) takeWanted();
      const int busEvents = sd_bus_get_events(bus_);
      std::array<pollfd, 2> fds{{{wakeFd_, POLLIN, 0}, {sd_bus_get_fd(bus_), static_cast<short>(busEvents < 0 ? POLLIN : busEvents), 0}}};
      if (poll(fds.data(), fds.size(), sdBusPollTimeoutMs(bus_)) < 0 && errno != EINTR) return;
      if ((fds[0].revents & POLLIN) != 0) {
        // Reading resets the eventfd's counter; otherwise it would stay readable and poll() would
        // never sleep.
        std::uint64_t count = 0;
        (void)!read(wakeFd_, &count, sizeof count);
      }
    }
  }

  // Starts binding the newest set asked for, if not yet begun; a request still pending for an
  // older set is abandoned.
  void takeWanted() {
    std::vector<Shortcut> shortcuts;
    {
      const std::lock_guard lock(mutex_);
      // Both generations start at 0, so nothing is requested before the first want().
      if (wantedGeneration_ == generation_) return;
      generation_ = wantedGeneration_;
      shortcuts = wanted_;
    }
    for (const auto& [path, pending] : pending_) {
      (void)sd_bus_call_method_async(bus_, nullptr, kPortal, path.c_str(), kRequestInterface, "Close", nullptr, nullptr, "");
    }
    // With its path gone from pending_, a late Response to an abandoned request is ignored by
    // onResponse().
    pending_.clear();
    closeSession();
    requested_ = std::move(shortcuts);
    // An empty set needs no session: the old one is closed by now, and the empty result tells the
    // loop that nothing is bound.
    if (requested_.empty()) {
      reports_.outcomes({});
      return;
    }
    const auto token = nextToken();
    if (sd_bus_call_method_async(bus_, nullptr, kPortal, kPortalPath, kShortcutsInterface, "CreateSession", &onRequestCall,
                                 this, "a{sv}", 2, "handle_token", "s", token.c_str(), "session_handle_token", "s",
                                 token.c_str()) < 0) {
      refuseAll();
      return;
    }
    // Registering after the call is early enough: the call is only queued, and its reply and
    // Response are dispatched by sd_bus_process() in run(), on this same thread.
    pending_[requestPath(token)] = {Step::createSession, generation_};
  }

  // Second step, reached from onResponse() when the session exists. The session is remembered
  // first, so that closeSession() can end it even if the call below cannot be built.
  void bindShortcuts(const std::string& session) {
    session_ = session;
    const auto token = nextToken();
    MessageRef call;
    // Once a step fails, built stays false and the remaining steps are skipped, so an incomplete
    // message is never sent.
    bool built = sd_bus_message_new_method_call(bus_, &call.message, kPortal, kPortalPath, kShortcutsInterface,
                                                "BindShortcuts") >= 0 &&
                 sd_bus_message_append(call.message, "o", session.c_str()) >= 0 &&
                 sd_bus_message_open_container(call.message, 'a', "(sa{sv})") >= 0;
    for (const auto& shortcut : requested_) {
      // The shortcut's text serves as its id; onBound() and shortcutOf() rely on the same text to
      // get from the portal's id back to the Shortcut.
      const auto id = shortcut.text();
      const auto trigger = portalTriggerOf(shortcut);
      built = built && sd_bus_message_append(call.message, "(sa{sv})", id.c_str(), 2, "description", "s", id.c_str(),
                                             "preferred_trigger", "s", trigger.c_str()) >= 0;
    }
    built = built && sd_bus_message_close_container(call.message) >= 0 &&
            sd_bus_message_append(call.message, "sa{sv}", "", 1, "handle_token", "s", token.c_str()) >= 0 &&
            sd_bus_call_async(bus_, nullptr, call.message, &onRequestCall, this, 0) >= 0;
    if (!built) {
      refuseAll();
      return;
    }
    pending_[requestPath(token)] = {Step::bindShortcuts, generation_};
  }

  void closeSession() {
    if (session_.empty()) return;
    (void)sd_bus_call_method_async(bus_, nullptr, kPortal, session_.c_str(), kSessionInterface, "Close", nullptr, nullptr,
                                   "");
    session_.clear();
    // Forgetting the ids together with the session keeps a late Activated of the old session from
    // being reported.
    bound_.clear();
  }

  // Gives each shortcut of the current set an outcome, so a failure at any step still answers the
  // request instead of leaving the loop waiting.
  void refuseAll() {
    std::map<Shortcut, GrabOutcome> outcomes;
    for (const auto& shortcut : requested_) outcomes[shortcut] = GrabOutcome::refusedByDesktop;
    reports_.outcomes(std::move(outcomes));
  }

  // Judges each requested shortcut by the ids the portal returned. If two were requested and one
  // id comes back, that one is active and enters bound_, and the other is refused.
  void onBound(sd_bus_message* results) {
    const auto ids = readBoundIds(results);
    std::map<Shortcut, GrabOutcome> outcomes;
    for (const auto& shortcut : requested_) {
      const bool granted = std::find(ids.begin(), ids.end(), shortcut.text()) != ids.end();
      outcomes[shortcut] = granted ? GrabOutcome::active : GrabOutcome::refusedByDesktop;
      if (granted) bound_[shortcut.text()] = shortcut;
    }
    reports_.outcomes(std::move(outcomes));
  }

  // The counter makes each token of this object differ, and letters, digits and underscores are
  // what a D-Bus path element allows. Process 4321 gets "dravolin4321_1" first, and with sender
  // "1_42" its request path ends in "/request/1_42/dravolin4321_1".
  std::string nextToken() { return "dravolin" + std::to_string(getpid()) + "_" + std::to_string(++tokens_); }
  [[nodiscard]] std::string requestPath(const std::string& token) const {
    return std::string(kPortalPath) + "/request/" + sender_ + "/" + token;
  }

  static int onVersion(sd_bus_message* reply, void* userdata, sd_bus_error* /*error*/) {
    auto& self = *static_cast<BusThread*>(userdata);
    // Only whether the property could be read matters; the version number itself is not looked at.
    self.portalOffered_ = sd_bus_message_is_method_error(reply, nullptr) == 0;
    self.reports_.availability(self.portalOffered_);
    return 0;
  }

  // The reply to CreateSession or BindShortcuts: the request's path, which older portals do
  // not derive from the token.
  static int onRequestCall(sd_bus_message* reply, void* userdata, sd_bus_error* /*error*/) {
    auto& self = *static_cast<BusThread*>(userdata);
    if (sd_bus_message_is_method_error(reply, nullptr) != 0) {
      // The first pending request of the current set is the one that failed.
      for (auto it = self.pending_.begin(); it != self.pending_.end(); ++it) {
        if (it->second.generation == self.generation_) {
          self.pending_.erase(it);
          self.refuseAll();
          // The erase invalidated the iterator, so the loop must not go on.
          break;
        }
      }
      return 0;
    }
    const char* path = nullptr;
    if (sd_bus_message_read(reply, "o", &path) < 0) return 0;
    for (auto& [expected, pending] : self.pending_) {
      if (expected != path && pending.generation == self.generation_) {
        // Copied first, because pending refers into the entry that the next line removes. The
        // entry then moves to the path the portal really uses, where onResponse() will look for
        // it.
        const auto moved = pending;
        self.pending_.erase(expected);
        self.pending_[path] = moved;
        break;
      }
    }
    return 0;
  }

  static int onResponse(sd_bus_message* signal, void* userdata, sd_bus_error* /*error*/) {
    auto& self = *static_cast<BusThread*>(userdata);
    const auto found = self.pending_.find(sd_bus_message_get_path(signal));
    if (found == self.pending_.end()) return 0;
    const auto pending = found->second;
    // Removed before going on, since each request gets one answer and bindShortcuts() adds an
    // entry of its own. The copy above stays valid.
    self.pending_.erase(found);
    std::uint32_t response = 0;
    // Reading the code also moves the message on to the results dictionary, where
    // readSessionHandle() and readBoundIds() start.
    if (pending.generation != self.generation_ || sd_bus_message_read(signal, "u", &response) < 0) return 0;
    if (response != kResponseSuccess) {
      self.refuseAll();
      return 0;
    }
    if (pending.step == Step::createSession) {
      const auto session = readSessionHandle(signal);
      if (session) {
        self.bindShortcuts(*session);
      } else {
        self.refuseAll();
      }
    } else {
      self.onBound(signal);
    }
    return 0;
  }

  // Activated and Deactivated: (session, shortcut id, timestamp, options).
  static int onActivated(sd_bus_message* signal, void* userdata, sd_bus_error* /*error*/) {
    auto& self = *static_cast<BusThread*>(userdata);
    if (const auto shortcut = self.shortcutOf(signal)) self.reports_.activated(*shortcut);
    return 0;
  }
  static int onDeactivated(sd_bus_message* signal, void* userdata, sd_bus_error* /*error*/) {
    auto& self = *static_cast<BusThread*>(userdata);
    if (const auto shortcut = self.shortcutOf(signal)) self.reports_.deactivated(*shortcut);
    return 0;
  }
  // Yields a shortcut only for the current session and an id the portal granted; signals of a
  // closed session or with an unknown id give nullopt and are dropped by the callers.
  std::optional<Shortcut> shortcutOf(sd_bus_message* signal) const {
    const char* session = nullptr;
    const char* id = nullptr;
    if (sd_bus_message_read(signal, "os", &session, &id) < 0 || session_ != session) return std::nullopt;
    const auto found = bound_.find(id);
    if (found == bound_.end()) return std::nullopt;
    return found->second;
  }

  Reports reports_;
  int wakeFd_ = -1;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Shortcut> wanted_;         // guarded by mutex_
  std::uint64_t wantedGeneration_ = 0;  // guarded by mutex_
  // The rest belongs to the bus thread.
  sd_bus* bus_ = nullptr;
  sd_bus_slot* responseSlot_ = nullptr;
  sd_bus_slot* activatedSlot_ = nullptr;
  sd_bus_slot* deactivatedSlot_ = nullptr;
  std::string sender_;
  bool portalOffered_ = false;
  // The generation being served; it trails wantedGeneration_ until takeWanted() copies it.
  std::uint64_t generation_ = 0;
  std::uint64_t tokens_ = 0;
  std::vector<Shortcut> requested_;
  std::map<std::string, Pending> pending_;  // by request path
  // Empty while no session exists, which closeSession() takes as nothing to close.
  std::string session_;
  std::map<std::string, Shortcut> bound_;  // by id
};

PortalGlobalShortcuts::PortalGlobalShortcuts(EventLoop& loop, const std::string& busAddress)
    : loop_(loop), mailbox_(LoopMailbox::create(loop)) {
  // Each task holds alive_ weakly and tests it when it runs, so one that is still queued when this
  // object goes does not touch it.
  const auto post = [mailbox = mailbox_, alive = std::weak_ptr(alive_)](std::function<void()> task) {
    (void)mailbox->post([alive, task = std::move(task)] {
      if (alive.lock()) task();
    });
  };
  bus_ = std::make_unique<BusThread>(
      busAddress,
      BusThread::Reports{
          .availability = [this, post](bool offered) { post([this, offered] { onAvailability(offered); }); },
          .outcomes = [this, post](std::map<Shortcut, GrabOutcome> outcomes) {
            post([this, outcomes = std::move(outcomes)] { onOutcomes(outcomes); });
          },
          .activated = [this, post](Shortcut shortcut) { post([this, shortcut] { onActivated(shortcut); }); },
          .deactivated = [this, post](Shortcut shortcut) { post([this, shortcut] { onDeactivated(shortcut); }); },
      });
}

PortalGlobalShortcuts::~PortalGlobalShortcuts() {
  // The bus thread can still report until bus_.reset() has joined it. With alive_ released first,
  // tasks from that time do nothing.
  alive_.reset();
  mailbox_->close();
  bus_.reset();
}

void PortalGlobalShortcuts::bind(const std::vector<Shortcut>& shortcuts) {
  // Forgets held keys, as their release may never come from the old session; repeat() then finds
  // no entry and stops.
  held_.clear();
  bus_->want(shortcuts);
}

void PortalGlobalShortcuts::onAvailability(bool offered) {
  const auto next = offered ? GlobalShortcutsAvailability::available : GlobalShortcutsAvailability::waylandWithoutPortal;
  // Only changes reach the listener; an answer equal to the current state is silent.
  if (next == availability_) return;
  availability_ = next;
  if (listener_.availabilityChanged) listener_.availabilityChanged();
}

void PortalGlobalShortcuts::onOutcomes(const std::map<Shortcut, GrabOutcome>& outcomes) {
  if (listener_.outcomes) listener_.outcomes(outcomes);
}

void PortalGlobalShortcuts::onActivated(const Shortcut& shortcut) {
  auto& held = held_[shortcut];
  // The first Activated starts the repeat timer. A second one while it is held cancels the timer
  // and sets portalRepeats, and from the third on that flag alone keeps the timer from starting
  // again. Each of them is reported as a press.
  if (held.repeat.isActive() || held.portalRepeats) {
    // A second Activated before Deactivated: the portal repeats the held key itself.
    held.portalRepeats = true;
    held.repeat.cancel();
  } else {
    held.repeat = loop_.startTimer(kRepeatDelay, [this, shortcut] { repeat(shortcut); });
  }
  // Called last, with the held entry no longer needed: a listener that calls bind() from here
  // clears held_.
  if (listener_.pressed) listener_.pressed(shortcut);
}

void PortalGlobalShortcuts::repeat(const Shortcut& shortcut) {
  const auto found = held_.find(shortcut);
  // The key was released or a new set was bound since the timer was started, so the repeating
  // ends.
  if (found == held_.end()) return;
  found->second.repeat = loop_.startTimer(kRepeatInterval, [this, shortcut] { repeat(shortcut); });
  if (listener_.pressed) listener_.pressed(shortcut);
}

void PortalGlobalShortcuts::onDeactivated(const Shortcut& shortcut) {
  // Dropping the entry also clears portalRepeats, so the next press starts with the loop's own
  // delay again.
  held_.erase(shortcut);
  if (listener_.released) listener_.released(shortcut);
}

}  // namespace dravolin
