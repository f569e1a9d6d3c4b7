#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace dravolin {

// Keeps the DDC/CI calls to one monitor in the order the gate started them. The gate gives up
// on a call after its time limit and moves on while that call may still be stuck in the
// monitor; without lanes the next call to the same monitor would run beside it on the bus, and
// a stuck write returning late could leave the monitor at an older value than the newer one.
//
// Each monitor (by id) has its own lane, so a hung monitor never holds up another one. The loop
// thread takes a ticket when the gate starts an operation; its worker waits for every earlier
// ticket of that monitor to finish before it calls. A ticket the loop abandons (its time limit
// passed before its turn came) never calls and is skipped, so it blocks no later ticket.
//
// Thread-safe. Lanes are kept for the whole run: a worker may still hold a ticket of a lane
// long after the gate forgot it, and numbers must never repeat under it.
class VcpMonitorLanes {
 public:
  struct Ticket {
    std::string monitorId;
    std::uint64_t number = 0;
  };

  // Loop thread, in the order the gate starts operations.
  Ticket take(const std::string& monitorId);

  // Worker thread: blocks until it is the ticket's turn (true: make the call, then `finish`)
  // or until the ticket was abandoned or the lanes closed (false: make no call).
  bool waitForTurn(const Ticket& ticket);
  // Worker thread: the call has returned; the next ticket of the monitor may go.
  void finish(const Ticket& ticket);

  // Loop thread: the operation's time limit passed. A ticket still waiting gives up and is
  // skipped; a call already under way keeps the turn until it returns.
  void abandon(const Ticket& ticket);
  // The owner goes away: every waiting ticket gives up.
  void close();

  // Tickets waiting behind a call still under way on their monitor (for diagnostics and tests).
  [[nodiscard]] std::size_t waitingBehindCalls() const;

 private:
  struct Lane {
    std::uint64_t next = 0;     // the number the next ticket gets
    std::uint64_t serving = 0;  // the ticket whose turn it is
    bool inCall = false;        // `serving` has begun its call
    std::set<std::uint64_t> abandoned;  // waiting tickets that will never call
  };

  void passOn(Lane& lane);  // mutex_ held

  mutable std::mutex mutex_;
  std::condition_variable turnChanged_;
  std::map<std::string, Lane> lanes_;
  bool closed_ = false;
};

}  // namespace dravolin
