#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>

#include "features/monitors/specs/vcp_spec.h"
#include "platform/sim/simulated_fleet_config.h"
#include "platform/sim/simulated_image_modes.h"
#include "platform/sim/simulated_signal_timing.h"
#include "platform/sim/simulated_time.h"
#include "platform/sim/simulated_vcp_table.h"

namespace dravolin {

// One physical monitor as DDC/CI sees it. A known model answers the codes of its
// model table, any other monitor a few standard MCCS codes. Calls block for the bus
// latency; resets, image-mode changes and HDR gate changes leave the monitor busy for a
// settle time in which it answers nothing.
//
// Thread-safe, with no thread or event loop of its own: calls come from whichever worker
// makes them, and one call at a time has the bus, as on the wire.
//
// Writes: a range value beyond its bounds is clamped (monitors saturate); a value missing
// from a list, an unsupported or read-only code is ignored; so is, when the configuration
// asks for it, a setting its model's dependency rules lock in the monitor's present state (a
// composite's locked sub-fields included). Set reports failure only when
// nothing reached the monitor (no DDC/CI, busy settling, unplugged): DDC/CI has no reply to a
// write, so an ignored value goes unnoticed until it is read back.
class SimulatedMonitor {
 public:
  SimulatedMonitor(SimulatedMonitorConfig config, SimulatedSignalTiming signal,
                   SimulatedTime time = SimulatedTime::real());
  SimulatedMonitor(const SimulatedMonitor&) = delete;
  SimulatedMonitor& operator=(const SimulatedMonitor&) = delete;

  // The two DDC/CI calls. Get fails for an unsupported or write-only code, while busy, on a
  // flaky attempt and without DDC/CI.
  bool getVcp(std::uint8_t code, std::uint32_t& current, std::uint32_t& maximum);
  bool setVcp(std::uint8_t code, std::uint32_t value);

  [[nodiscard]] const SimulatedMonitorConfig& config() const { return config_; }
  // The model's table, or the default one for a monitor the registry does not know.
  [[nodiscard]] const VcpSpec& spec() const { return spec_; }
  [[nodiscard]] bool isKnownModel() const { return knownModel_; }
  [[nodiscard]] const SimulatedVcpTable& table() const { return table_; }
  [[nodiscard]] const std::set<std::uint8_t>& imageModeOwnedCodes() const { return ownedCodes_; }

  // What a read would return now, without bus, latency, faults or busy time; none for a code
  // that cannot be read. For tests and tools.
  [[nodiscard]] std::optional<std::uint32_t> peek(std::uint8_t code) const;
  [[nodiscard]] bool isBusy() const;
  [[nodiscard]] bool isHdrActive() const;

  // Faults, changeable while calls run.
  [[nodiscard]] SimulatedFaults faults() const;
  void setFaults(SimulatedFaults faults);
  void setVanished(bool vanished);
  [[nodiscard]] bool isVanished() const;
  void setDdcCi(bool enabled);
  // Whether the operating system drives the output in HDR: the fleet's value at start, switched
  // as a user switches HDR in the display settings (the monitor shows that range's preset).
  [[nodiscard]] bool outputHdr() const;
  void setOutputHdr(bool on);
  // Ends the hang: blocked calls go on and later calls no longer block.
  void releaseHungCalls();
  [[nodiscard]] std::size_t blockedCallCount() const;
  // Used by the physical-monitor API on each open: true while null-handle opens remain.
  bool consumeNullHandleOpen();

  [[nodiscard]] std::uint64_t getCallCount() const;
  [[nodiscard]] std::uint64_t setCallCount() const;

 private:
  using Lock = std::unique_lock<std::mutex>;

  void waitWhileHung();
  [[nodiscard]] bool reachable() const;  // mutex_ held
  [[nodiscard]] bool busyNow() const;    // mutex_ held
  [[nodiscard]] bool getFailsFlakily();  // mutex_ held
  [[nodiscard]] std::optional<std::pair<std::uint32_t, std::uint32_t>> readLocked(std::uint8_t code) const;
  [[nodiscard]] bool lockedByRules(std::uint8_t code, std::uint32_t value) const;  // mutex_ held
  void writeLocked(const SimulatedVcpCode& code, std::uint32_t value);
  void runAction(std::uint8_t code, std::uint32_t value);
  void setImageMode(std::uint32_t mode);
  void applySideEffects(std::uint8_t code);
  void keepBusyFor(std::chrono::milliseconds settle);
  void factoryReset();
  void resetCodes(const std::set<int>& codes);
  [[nodiscard]] std::uint32_t currentImageMode() const;
  [[nodiscard]] bool hdrActiveLocked() const;
  // Stores the owned values under `from` and brings back those of `to`.
  void switchPreset(std::uint32_t from, std::uint32_t to);
  [[nodiscard]] std::uint32_t usageMinutes() const;

  const SimulatedMonitorConfig config_;
  const VcpSpec& spec_;
  const bool knownModel_;
  const SimulatedVcpTable table_;
  const std::set<std::uint8_t> ownedCodes_;
  const SimulatedSignalTiming signal_;
  const SimulatedTime time_;
  const std::chrono::steady_clock::time_point startedAt_;
  const std::optional<std::uint32_t> firstHdrImageMode_;

  std::mutex busMutex_;  // one transaction on the wire at a time
  mutable std::mutex mutex_;
  std::condition_variable hangReleased_;

  // Guarded by mutex_.
  SimulatedValues values_;  // every readable code but image mode and the readings
  std::uint32_t sdrImageMode_ = 0;
  std::uint32_t hdrImageMode_ = 0;
  std::map<std::uint32_t, SimulatedValues> storedPresets_;  // owned values of the modes not shown
  std::optional<std::chrono::steady_clock::time_point> busyUntil_;
  SimulatedFaults faults_;
  bool ddcCi_ = true;
  bool outputHdr_ = false;
  std::mt19937 random_;
  std::uint64_t flakyAttempts_ = 0;
  std::uint64_t getCalls_ = 0;
  std::uint64_t setCalls_ = 0;
  std::size_t blockedCalls_ = 0;
};

}  // namespace dravolin
