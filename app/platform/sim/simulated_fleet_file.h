#pragma once

#include <filesystem>
#include <string_view>

#include "core/async/result.h"
#include "platform/sim/simulated_fleet_config.h"

// The fleet file: JSON with a "displays" array. Each display has "position" {x, y}, "size"
// {width, height}, "refreshRate", optional "primary" and a "monitors" array; each monitor has
// "model", "manufacturerId" and optional "edid", "description", "hdr", "ddcCi",
// "oledUsageMinutes", "latency" {readMs, writeMs} and "faults" {failEveryNthRead,
// readFailureProbability, seed, hang, hangMs, nullHandleOpens, vanished}. Unknown fields are
// errors, so a misspelt fault does not pass silently. fleets/default.json is an example.

namespace dravolin {

// The fleet, or an error whose message names the field and the monitor at fault.
Result<SimulatedFleetConfig> parseSimulatedFleet(std::string_view json);
Result<SimulatedFleetConfig> loadSimulatedFleetFile(const std::filesystem::path& path);

}  // namespace dravolin
