#include "cli/live_session.h"

#include "cli/command.h"
#include "core/loop/event_loop_provider.h"
#include "features/monitors/grouping/monitor_aliases.h"
#include "features/monitors/grouping/monitor_grouping.h"
#include "features/monitors/providers/monitors_controller.h"
#include "features/monitors/services/monitor_service.h"
#include "features/monitors/vcp/threaded_vcp_service.h"
#include "features/monitors/vcp/vcp_cache_provider.h"
#include "features/monitors/vcp/vcp_service_provider.h"
#include "platform/monitor_backend.h"
#include "platform/sim/default_simulated_fleet.h"
#include "platform/sim/simulated_fleet_file.h"

namespace dravolin::cli {

LiveSession::LiveSession(const std::optional<std::string>& fleet) : container_(std::make_unique<ProviderContainer>()) {
  container_->overrideWith(eventLoopProvider, std::shared_ptr<EventLoop>(&loop_, [](EventLoop*) {}));
  MonitorBackendChoice choice;  // no desktop: monitors are found below the display server
  if (fleet) {
    auto config = fleet->empty() ? Result<SimulatedFleetConfig>(defaultSimulatedFleetConfig()) : loadSimulatedFleetFile(*fleet);
    if (!config.ok()) throw CommandFailure(config.error().message);
    try {
      choice.simulatedFleet = std::make_shared<const SimulatedFleet>(std::move(config.value()));
    } catch (const std::invalid_argument& error) {
      throw CommandFailure(error.what());
    }
  }
  try {
    useMonitorBackend(*container_, choice);
  } catch (const MonitorBackendUnavailable& error) {
    throw CommandFailure(error.what());
  }
}

// The container goes first: its services close their mailboxes before the loop goes away.
LiveSession::~LiveSession() { container_.reset(); }

template <class T>
T LiveSession::await(const Future<T>& future) {
  loop_.runUntil([&] { return future.isReady(); });
  if (!future.result()->ok()) throw CommandFailure(future.result()->error().message);
  return future.result()->value();
}

const std::vector<Monitor>& LiveSession::monitors() {
  auto& controller = container_->read(monitorsProvider);
  loop_.runUntil([&] { return !controller.state().isLoading(); });
  if (const auto* error = controller.state().errorOrNull()) throw CommandFailure("enumeration failed: " + error->message);
  return *controller.state().valueOrNull();
}

std::string LiveSession::noMonitorsReason() { return container_->read(monitorServiceProvider).noMonitorsReason(); }

const std::map<std::string, std::string>& LiveSession::aliases() {
  if (!aliases_) aliases_ = computeAliasesForGroups(groupMonitors(monitors()));
  return *aliases_;
}

const Monitor& LiveSession::resolve(std::string_view selector) {
  const auto& all = monitors();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto& monitor = all[i];
    const auto alias = aliases().find(monitor.id);
    if (selector == std::to_string(i) || selector == monitor.id || (alias != aliases().end() && selector == alias->second)) {
      return monitor;
    }
  }
  if (all.empty()) throw CommandFailure("no monitor '" + std::string(selector) + "': no monitors were found");
  std::string choices;
  for (std::size_t i = 0; i < all.size(); ++i) {
    choices += "\n  " + std::to_string(i) + "  " + aliases().at(all[i].id) + "  " + all[i].name;
  }
  throw UsageError("no monitor '" + std::string(selector) + "'; give an index or a letter from 'list':" + choices);
}

VcpCacheController& LiveSession::cache() { return container_->read(vcpCacheProvider); }

std::shared_ptr<VcpService> LiveSession::sharedService() { return container_->readShared(vcpServiceProvider); }

std::shared_ptr<VcpCacheController> LiveSession::sharedCache() {
  monitors();  // the cache empties itself when the first list arrives
  return container_->readShared(vcpCacheProvider);
}

// Like a screen: mark the entry loading, read with the cache key as tag, store the outcome.
Future<VcpReadResult> LiveSession::startRead(const Monitor& monitor, int code, VcpPriority priority) {
  monitors();  // the cache empties itself when the first list arrives
  auto& values = cache();
  if (const auto entry = values.read(monitor.id, code); entry && !entry->loading) {
    if (entry->value) return Future<VcpReadResult>::ready(loop_, {*entry->value, entry->maximum.value_or(0), true, std::nullopt});
    return Future<VcpReadResult>::ready(loop_, {0, 0, false, entry->error});
  }
  values.setLoading(monitor.id, code);
  return container_->read(vcpServiceProvider)
      .read(monitor, static_cast<std::uint8_t>(code), priority, VcpCacheController::keyOf(monitor.id, code))
      .then([&values, id = monitor.id, code](const VcpReadResult& result) {
        if (result.ok) {
          values.setSuccess(id, code, result.value, result.maximum);
        } else {
          values.setError(id, code, result.error.value_or("Read failed"));
        }
        return result;
      });
}

VcpReadResult LiveSession::read(const Monitor& monitor, int code, VcpPriority priority) {
  return await(startRead(monitor, code, priority));
}

void LiveSession::readAll(const Monitor& monitor, const std::vector<int>& codes) {
  std::vector<Future<VcpReadResult>> reads;
  for (const int code : codes) reads.push_back(startRead(monitor, code, VcpPriority::normal));
  for (const auto& read : reads) await(read);
}

VcpWriteResult LiveSession::write(const Monitor& monitor, int code, std::uint32_t value) {
  // The service drops the value again if the write fails.
  cache().updateValue(monitor.id, code, value);
  return await(container_->read(vcpServiceProvider).write(monitor, static_cast<std::uint8_t>(code), value, VcpPriority::high));
}

void LiveSession::settle() {
  auto& service = dynamic_cast<ThreadedVcpService&>(container_->read(vcpServiceProvider));
  loop_.runUntil([&] { return !service.gate().isBusy() && service.gate().queuedCount() == 0; });
  bool waited = false;
  auto wait = loop_.startTimer(service.gate().nextAllowedAt() - loop_.now(), [&] { waited = true; });
  loop_.runUntil([&] { return waited; });
}

}  // namespace dravolin::cli
