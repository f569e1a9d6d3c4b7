#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a fleet file describes: display sources (a desktop rectangle and its mode) and the
// monitors that show each one. Two monitors on one source are a cloned pair; so are two
// sources with exactly the same rectangle.

namespace dravolin {

// How long one DDC/CI call takes on the bus.
struct SimulatedLatency {
  std::chrono::milliseconds read{40};
  std::chrono::milliseconds write{50};
  friend bool operator==(const SimulatedLatency&, const SimulatedLatency&) = default;
};

// Misbehaviour a monitor can be given, in its fleet entry or at run time.
struct SimulatedFaults {
  // The Nth, 2Nth, 3Nth ... Get call fails (0 = never); N = 1 fails every call.
  std::uint32_t failEveryNthRead = 0;
  // Each Get call fails with this chance; the draws follow `seed`, so a run repeats.
  double readFailureProbability = 0;
  std::uint32_t seed = 1;
  // Every VCP call blocks: for `hangFor` when set, else until the test releases it.
  bool hang = false;
  std::optional<std::chrono::milliseconds> hangFor{};
  // The next N opens of the physical monitor come back with a null handle.
  std::uint32_t nullHandleOpens = 0;
  // Unplugged: its display is gone and calls on old handles fail.
  bool vanished = false;
  // Every Set call fails while Get calls still answer, as a monitor that refuses commands.
  bool refuseWrites = false;
  friend bool operator==(const SimulatedFaults&, const SimulatedFaults&) = default;
};

struct SimulatedMonitorConfig {
  std::string model;           // EDID display name, at most 13 printable ASCII characters
  std::string manufacturerId;  // EDID PnP id: three upper-case letters
  bool edid = true;            // false: no EDID, so no name or maker from it
  std::string description = "Generic PnP Monitor";  // the monitor device's description
  bool hdr = false;            // the operating system drives the output in HDR
  bool ddcCi = true;           // false: every VCP call fails, as with DDC/CI off in the OSD
  std::uint32_t oledUsageMinutes = 0;  // panel time when the run starts (models that count it)
  // Ignores writes its model's dependency rules lock in its present state, as the real
  // monitors refuse them (fleet file key "refusesLockedWrites").
  bool refusesLockedWrites = false;
  SimulatedLatency latency;
  SimulatedFaults faults;
  friend bool operator==(const SimulatedMonitorConfig&, const SimulatedMonitorConfig&) = default;
};

// One display source: its rectangle on the virtual desktop and its current mode.
struct SimulatedDisplayConfig {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t refreshRate = 60;
  bool primary = false;
  std::vector<SimulatedMonitorConfig> monitors{};  // in enumeration order
  friend bool operator==(const SimulatedDisplayConfig&, const SimulatedDisplayConfig&) = default;
};

struct SimulatedFleetConfig {
  std::vector<SimulatedDisplayConfig> displays{};  // in enumeration order
  friend bool operator==(const SimulatedFleetConfig&, const SimulatedFleetConfig&) = default;
};

}  // namespace dravolin
