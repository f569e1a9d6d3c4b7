#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/async/future.h"
#include "core/loop/blocking_event_loop.h"
#include "core/providers/provider_container.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/vcp/vcp_types.h"

namespace dravolin {
class VcpCacheController;
class VcpService;
}  // namespace dravolin

namespace dravolin::cli {

// A failure the command reports with exit code 2.
class CommandFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The application's monitor stack for one command: the same providers, gate, cache and
// rules, run on a real-time loop on this thread.
class LiveSession {
 public:
  // `fleet`: nullopt uses the platform back-end; "" the built-in simulated fleet; anything
  // else a fleet file. Throws CommandFailure when neither can be had.
  explicit LiveSession(const std::optional<std::string>& fleet);
  ~LiveSession();

  // The monitors in enumeration order (enumerated on first call).
  const std::vector<Monitor>& monitors();
  // Why monitors() came back empty, in the back-end's words; empty when it cannot tell.
  std::string noMonitorsReason();
  // Letter alias per monitor id, as the cards show them.
  const std::map<std::string, std::string>& aliases();
  // A monitor by index ("0"), alias ("B") or id; throws UsageError listing the indexes and
  // letters to choose from (CommandFailure when there is no monitor at all).
  const Monitor& resolve(std::string_view selector);

  // Reads through the cache and the gate, as a screen would (cached values are reused).
  VcpReadResult read(const Monitor& monitor, int code, VcpPriority priority = VcpPriority::normal);
  // Queues reads of all `codes` at once (not yet cached ones) and waits for them all.
  void readAll(const Monitor& monitor, const std::vector<int>& codes);
  // Writes and shows the value in the cache at once, as a control would; a write that fails
  // takes the value out of the cache again.
  VcpWriteResult write(const Monitor& monitor, int code, std::uint32_t value);
  // Waits until every queued operation has run and the last one's settle time has passed,
  // so the next program to talk to the monitor finds it ready.
  void settle();

  VcpCacheController& cache();
  // For controllers that hold on to the service and the cache while they run.
  std::shared_ptr<VcpService> sharedService();
  std::shared_ptr<VcpCacheController> sharedCache();
  BlockingEventLoop& loop() { return loop_; }

 private:
  template <class T>
  T await(const Future<T>& future);
  Future<VcpReadResult> startRead(const Monitor& monitor, int code, VcpPriority priority);

  BlockingEventLoop loop_;
  std::unique_ptr<ProviderContainer> container_;
  std::optional<std::map<std::string, std::string>> aliases_;
};

}  // namespace dravolin::cli
