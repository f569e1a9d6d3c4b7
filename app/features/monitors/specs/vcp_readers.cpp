#include "features/monitors/specs/vcp_readers.h"

#include <cstdint>
#include <cstdio>

namespace dravolin {

namespace {

const VcpProcedureReading* find(const VcpProcedureReadings& readings, int code) {
  const auto it = readings.find(code);
  return it != readings.end() ? &it->second : nullptr;
}

std::string fixed(double number, int decimals, const char* unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f %s", decimals, number, unit);
  return text;
}

}  // namespace

std::string readVFrequency(const VcpProcedureReadings& readings) {
  const VcpProcedureReading* reading = find(readings, 0xAE);
  const double hundredthsOfHz = reading != nullptr ? reading->value : 0;
  return fixed(hundredthsOfHz / 100.0, 2, "Hz");
}

std::string readHFrequency(const VcpProcedureReadings& readings) {
  const VcpProcedureReading* reading = find(readings, 0xAC);
  if (reading == nullptr) return "0.00 kHz";
  // The frequency in Hz is split across both words of the reply; 64 bits keep a large high word exact.
  const std::int64_t hertz = std::int64_t{reading->maximum} * 65536 + reading->value;
  return fixed(static_cast<double>(hertz) / 1000.0, 2, "kHz");
}

std::string readPixelClock(const VcpProcedureReadings& readings) {
  const VcpProcedureReading* reading = find(readings, 0xAD);
  if (reading == nullptr) return "0.000 MHz";
  const std::int64_t kilohertz = (std::int64_t{reading->maximum} << 16) | std::int64_t{reading->value};
  return fixed(static_cast<double>(kilohertz) / 1000.0, 3, "MHz");
}

std::string readOledUsageInfo(const VcpProcedureReadings& readings) {
  const VcpProcedureReading* hours = find(readings, 0x33);
  const VcpProcedureReading* minutes = find(readings, 0x34);
  return std::to_string(hours != nullptr ? hours->value : 0) + "h " +
         std::to_string(minutes != nullptr ? minutes->value : 0) + "m";
}

}  // namespace dravolin
