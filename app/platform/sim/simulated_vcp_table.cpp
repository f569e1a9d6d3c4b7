#include "platform/sim/simulated_vcp_table.h"

#include <algorithm>

#include "features/monitors/vcp/ddc_ci_probe.h"

namespace dravolin {
namespace {

// Factory values that differ from the generic choice (the middle of a range, the first
// option of a list). Each applies only where the model accepts it.
struct DefaultOverride {
  std::uint8_t code = 0;
  std::uint32_t value = 0;
};
constexpr DefaultOverride kDefaultOverrides[] = {
    {0x10, 70},   // brightness
    {0xF5, 0},    // dark boost off
    {0x24, 0},    // low blue light off
    {0x14, 6},    // colour temperature Cool
    {0x72, 120},  // gamma 2.2
    {0x2C, 0},    // colour space Native: no lock, and HDR can be active
    {0x60, 15},   // input DisplayPort-1
    {0x86, 6},    // aspect ratio 21:9 where offered ...
    {0x86, 4},    // ... else 16:9
    {0xD6, 1},    // power on
    {0xF2, 1},    // power indicator on
    {0xD9, 1},    // overdrive Normal
};

std::uint32_t unsignedOf(int value) { return value < 0 ? 0 : static_cast<std::uint32_t>(value); }

bool accepts(const SimulatedVcpCode& code, std::uint32_t value) {
  const auto accepted = acceptedValue(code, value);
  return accepted && *accepted == value;
}

std::uint32_t factoryValue(const SimulatedVcpCode& code, std::uint32_t fallback) {
  for (const auto& override : kDefaultOverrides) {
    if (override.code == code.code && accepts(code, override.value)) return override.value;
  }
  return fallback;
}

SimulatedVcpCode rangeCode(std::uint8_t code, std::uint32_t minimum, std::uint32_t maximum) {
  SimulatedVcpCode entry{.code = code, .kind = SimulatedValueKind::range, .minimum = minimum, .maximum = maximum};
  entry.defaultValue = factoryValue(entry, minimum + (maximum - minimum) / 2);
  return entry;
}

SimulatedVcpCode optionsCode(std::uint8_t code, std::vector<std::uint32_t> values, SimulatedAccess access) {
  SimulatedVcpCode entry{.code = code, .access = access, .kind = SimulatedValueKind::options};
  entry.options.insert(values.begin(), values.end());
  entry.maximum = entry.options.empty() ? 0 : *entry.options.rbegin();
  entry.defaultValue = factoryValue(entry, values.empty() ? 0 : values.front());
  return entry;
}

SimulatedVcpCode readingCode(std::uint8_t code) {
  return SimulatedVcpCode{.code = code, .access = SimulatedAccess::readOnly, .kind = SimulatedValueKind::reading};
}

SimulatedVcpCode compositeCode(const CompositeVcpEntry& entry) {
  SimulatedVcpCode code{.code = static_cast<std::uint8_t>(entry.code),
                        .access = entry.writeOnly ? SimulatedAccess::writeOnly : SimulatedAccess::readWrite,
                        .kind = SimulatedValueKind::composite};
  for (const auto& subField : entry.subFields) {
    SimulatedSubField field{.mask = unsignedOf(subFieldMask(*subField)), .shift = unsignedOf(subFieldShift(*subField))};
    std::uint32_t first = 0;
    if (const auto* options = subFieldAs<CompositeNonContinuousSubField>(*subField)) {
      for (const auto& option : options->options) field.options.insert(unsignedOf(option.value));
      if (!options->options.empty()) first = unsignedOf(options->options.front().value);
    } else if (const auto* range = subFieldAs<CompositeContinuousSubField>(*subField)) {
      field.min = unsignedOf(range->min);
      field.max = unsignedOf(range->max);
      first = field.min;
    }
    code.maximum |= field.mask;
    code.defaultValue |= (first << field.shift) & field.mask;
    code.subFields.push_back(std::move(field));
  }
  return code;
}

void add(SimulatedVcpTable& table, SimulatedVcpCode code) { table.emplace(code.code, std::move(code)); }

}  // namespace

std::optional<std::uint32_t> acceptedValue(const SimulatedVcpCode& code, std::uint32_t value) {
  switch (code.kind) {
    case SimulatedValueKind::range:
      return std::clamp(value, code.minimum, code.maximum);
    case SimulatedValueKind::options:
      if (code.options.contains(value)) return value;
      return std::nullopt;
    case SimulatedValueKind::composite: {
      std::uint32_t covered = 0;
      for (const auto& field : code.subFields) {
        covered |= field.mask;
        const std::uint32_t part = (value & field.mask) >> field.shift;
        const bool valid = field.options.empty() ? part >= field.min && part <= field.max : field.options.contains(part);
        if (!valid) return std::nullopt;
      }
      if ((value & ~covered) != 0) return std::nullopt;
      return value;
    }
    case SimulatedValueKind::reading:
      return std::nullopt;
  }
  return std::nullopt;
}

SimulatedVcpTable simulatedVcpTableForSpec(const VcpSpec& spec) {
  SimulatedVcpTable table;
  for (const auto& entry : spec.entries) {
    // The first definition of a code is the one the model implements.
    const auto code = static_cast<std::uint8_t>(entry->code);
    if (table.contains(code)) continue;
    if (const auto* range = vcpEntryAs<ContinuousVcpEntry>(*entry)) {
      auto simulated = rangeCode(code, unsignedOf(range->min), unsignedOf(range->max));
      if (entry->writeOnly) simulated.access = SimulatedAccess::writeOnly;
      add(table, std::move(simulated));
    } else if (const auto* list = vcpEntryAs<NonContinuousVcpEntry>(*entry)) {
      std::vector<std::uint32_t> values;
      for (const auto& option : list->options) values.push_back(unsignedOf(option.value));
      add(table, optionsCode(code, std::move(values),
                             entry->writeOnly ? SimulatedAccess::writeOnly : SimulatedAccess::readWrite));
    } else if (const auto* procedure = vcpEntryAs<ProcedureVcpEntry>(*entry)) {
      for (const int readCode : procedure->readCodes()) {
        const auto reading = static_cast<std::uint8_t>(readCode);
        if (!table.contains(reading)) add(table, readingCode(reading));
      }
    } else if (const auto* composite = vcpEntryAs<CompositeVcpEntry>(*entry)) {
      add(table, compositeCode(*composite));
    }
  }
  table.emplace(kVcpVersionCode, readingCode(kVcpVersionCode));
  return table;
}

SimulatedVcpTable simulatedGenericVcpTable() {
  SimulatedVcpTable table;
  add(table, rangeCode(0x10, 0, 100));
  add(table, rangeCode(0x12, 0, 100));
  // MCCS colour presets: sRGB, 6500 K, 7500 K, 9300 K, user 1.
  auto preset = optionsCode(0x14, {1, 5, 6, 8, 11}, SimulatedAccess::readWrite);
  preset.defaultValue = 5;
  add(table, std::move(preset));
  add(table, rangeCode(0x16, 0, 100));
  add(table, rangeCode(0x18, 0, 100));
  add(table, rangeCode(0x1A, 0, 100));
  add(table, optionsCode(0x60, {15, 17, 18}, SimulatedAccess::readWrite));
  add(table, rangeCode(0x62, 0, 100));
  add(table, optionsCode(0xD6, {1, 4, 5}, SimulatedAccess::readWrite));
  // Restore factory defaults, luminance/contrast, colour.
  add(table, optionsCode(0x04, {1}, SimulatedAccess::writeOnly));
  add(table, optionsCode(0x05, {1}, SimulatedAccess::writeOnly));
  add(table, optionsCode(0x08, {1}, SimulatedAccess::writeOnly));
  add(table, readingCode(kVcpVersionCode));
  return table;
}

}  // namespace dravolin
