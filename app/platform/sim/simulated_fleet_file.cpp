#include "platform/sim/simulated_fleet_file.h"

#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/sim/simulated_fleet_validation.h"

namespace dravolin {
namespace {

using nlohmann::json;

class FleetFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the fields of one JSON object, naming `path` in every error, and rejects the fields
// nobody asked for.
class ObjectReader {
 public:
  ObjectReader(const json& value, std::string path) : value_(value), path_(std::move(path)) {
    if (!value_.is_object()) fail(path_, "expected an object, got " + std::string(value_.type_name()));
  }

  [[nodiscard]] const std::string& path() const { return path_; }
  void setPath(std::string path) { path_ = std::move(path); }

  [[nodiscard]] const json* find(const std::string& name) {
    read_.insert(name);
    const auto found = value_.find(name);
    return found == value_.end() ? nullptr : &*found;
  }
  const json& require(const std::string& name) {
    const json* found = find(name);
    if (found == nullptr) fail(path_, "missing field \"" + name + "\"");
    return *found;
  }

  std::int64_t integer(const std::string& name, std::int64_t min, std::int64_t max) {
    return integerOf(require(name), name, min, max);
  }
  std::int64_t integerOr(const std::string& name, std::int64_t min, std::int64_t max, std::int64_t fallback) {
    const json* found = find(name);
    return found == nullptr ? fallback : integerOf(*found, name, min, max);
  }
  bool booleanOr(const std::string& name, bool fallback) {
    const json* found = find(name);
    if (found == nullptr) return fallback;
    if (!found->is_boolean()) fail(field(name), "expected true or false, got " + std::string(found->type_name()));
    return found->get<bool>();
  }
  double numberOr(const std::string& name, double fallback) {
    const json* found = find(name);
    if (found == nullptr) return fallback;
    if (!found->is_number()) fail(field(name), "expected a number, got " + std::string(found->type_name()));
    return found->get<double>();
  }
  std::string stringOr(const std::string& name, std::string fallback) {
    const json* found = find(name);
    if (found == nullptr) return fallback;
    if (!found->is_string()) fail(field(name), "expected a string, got " + std::string(found->type_name()));
    return found->get<std::string>();
  }
  ObjectReader object(const std::string& name) { return ObjectReader(require(name), field(name)); }
  const json& array(const std::string& name) {
    const json& found = require(name);
    if (!found.is_array()) fail(field(name), "expected an array, got " + std::string(found.type_name()));
    return found;
  }

  void rejectUnknownFields() const {
    for (const auto& [name, unused] : value_.items()) {
      if (!read_.contains(name)) fail(path_, "unknown field \"" + name + "\"");
    }
  }

  [[nodiscard]] std::string field(const std::string& name) const { return path_ + "." + name; }
  [[noreturn]] static void fail(const std::string& where, const std::string& what) {
    throw FleetFileError(where + ": " + what);
  }

 private:
  std::int64_t integerOf(const json& value, const std::string& name, std::int64_t min, std::int64_t max) const {
    if (!value.is_number_integer()) fail(field(name), "expected an integer, got " + describe(value));
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
      fail(field(name), "must be at most " + std::to_string(max) + ", got " + value.dump());
    }
    const auto number = value.get<std::int64_t>();
    if (number < min || number > max) {
      fail(field(name), "must be " + std::to_string(min) + " to " + std::to_string(max) + ", got " + value.dump());
    }
    return number;
  }
  static std::string describe(const json& value) {
    return value.is_number() ? value.dump() : std::string(value.type_name());
  }

  const json& value_;
  std::string path_;
  std::set<std::string> read_;
};

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kUint32Max = std::numeric_limits<std::uint32_t>::max();
constexpr std::int64_t kMaxDelayMs = 60'000;

std::chrono::milliseconds millis(std::int64_t value) { return std::chrono::milliseconds(value); }

SimulatedMonitorConfig readMonitor(const json& value, std::string path) {
  ObjectReader reader(value, std::move(path));
  SimulatedMonitorConfig monitor;
  monitor.model = reader.stringOr("model", "");
  // From here on the errors also name the model, which is easier to find in a long file.
  if (!monitor.model.empty()) reader.setPath(reader.path() + " (" + monitor.model + ")");
  monitor.edid = reader.booleanOr("edid", true);
  monitor.manufacturerId = reader.stringOr("manufacturerId", "");
  if (monitor.edid && monitor.model.empty()) ObjectReader::fail(reader.path(), "missing field \"model\"");
  if (monitor.edid && monitor.manufacturerId.empty()) ObjectReader::fail(reader.path(), "missing field \"manufacturerId\"");
  monitor.description = reader.stringOr("description", monitor.description);
  monitor.hdr = reader.booleanOr("hdr", false);
  monitor.ddcCi = reader.booleanOr("ddcCi", true);
  monitor.oledUsageMinutes = static_cast<std::uint32_t>(reader.integerOr("oledUsageMinutes", 0, kUint32Max, 0));
  monitor.refusesLockedWrites = reader.booleanOr("refusesLockedWrites", false);
  if (reader.find("latency") != nullptr) {
    auto latency = reader.object("latency");
    monitor.latency.read = millis(latency.integerOr("readMs", 0, kMaxDelayMs, monitor.latency.read.count()));
    monitor.latency.write = millis(latency.integerOr("writeMs", 0, kMaxDelayMs, monitor.latency.write.count()));
    latency.rejectUnknownFields();
  }
  if (reader.find("faults") != nullptr) {
    auto faults = reader.object("faults");
    auto& f = monitor.faults;
    f.failEveryNthRead = static_cast<std::uint32_t>(faults.integerOr("failEveryNthRead", 0, kUint32Max, 0));
    f.readFailureProbability = faults.numberOr("readFailureProbability", 0);
    f.seed = static_cast<std::uint32_t>(faults.integerOr("seed", 0, kUint32Max, f.seed));
    f.hang = faults.booleanOr("hang", false);
    if (faults.find("hangMs") != nullptr) f.hangFor = millis(faults.integer("hangMs", 0, kMaxDelayMs));
    f.nullHandleOpens = static_cast<std::uint32_t>(faults.integerOr("nullHandleOpens", 0, kUint32Max, 0));
    f.vanished = faults.booleanOr("vanished", false);
    faults.rejectUnknownFields();
  }
  reader.rejectUnknownFields();
  return monitor;
}

SimulatedDisplayConfig readDisplay(const json& value, const std::string& path) {
  ObjectReader reader(value, path);
  SimulatedDisplayConfig display;
  auto position = reader.object("position");
  display.x = static_cast<std::int32_t>(position.integer("x", kInt32Min, kInt32Max));
  display.y = static_cast<std::int32_t>(position.integer("y", kInt32Min, kInt32Max));
  position.rejectUnknownFields();
  auto size = reader.object("size");
  display.width = static_cast<std::int32_t>(size.integer("width", 1, kInt32Max));
  display.height = static_cast<std::int32_t>(size.integer("height", 1, kInt32Max));
  size.rejectUnknownFields();
  display.refreshRate = static_cast<std::uint32_t>(reader.integer("refreshRate", 1, 1000));
  display.primary = reader.booleanOr("primary", false);
  const json& monitors = reader.array("monitors");
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    display.monitors.push_back(readMonitor(monitors[i], reader.field("monitors") + "[" + std::to_string(i) + "]"));
  }
  reader.rejectUnknownFields();
  return display;
}

SimulatedFleetConfig readFleet(const json& document) {
  ObjectReader reader(document, "fleet");
  SimulatedFleetConfig fleet;
  const json& displays = reader.array("displays");
  for (std::size_t i = 0; i < displays.size(); ++i) {
    fleet.displays.push_back(readDisplay(displays[i], "displays[" + std::to_string(i) + "]"));
  }
  reader.rejectUnknownFields();
  return fleet;
}

}  // namespace

Result<SimulatedFleetConfig> parseSimulatedFleet(std::string_view text) {
  json document;
  try {
    document = json::parse(text);
  } catch (const json::exception& error) {
    // Malformed JSON, or a number no double can hold.
    return Error::failure(std::string("fleet file is not valid JSON: ") + error.what());
  }
  try {
    auto fleet = readFleet(document);
    if (auto error = simulatedFleetError(fleet)) return Error::failure(*error);
    return fleet;
  } catch (const FleetFileError& error) {
    return Error::failure(error.what());
  }
}

Result<SimulatedFleetConfig> loadSimulatedFleetFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Error::failure("cannot read fleet file " + path.string());
  std::ostringstream text;
  text << file.rdbuf();
  auto fleet = parseSimulatedFleet(text.str());
  if (!fleet.ok()) return Error::failure(path.string() + ": " + fleet.error().message);
  return fleet;
}

}  // namespace dravolin
