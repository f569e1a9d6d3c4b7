#pragma once

#include <string>

#include "features/monitors/specs/vcp_spec.h"

// Readers of the procedure entries: each turns the readings of its codes into one line of text.
// An absent code reads as zero.

namespace dravolin {

std::string readVFrequency(const VcpProcedureReadings& readings);     // 0xAE: "144.00 Hz"
std::string readHFrequency(const VcpProcedureReadings& readings);     // 0xAC: "139.07 kHz"
std::string readPixelClock(const VcpProcedureReadings& readings);     // 0xAD: "0.000 MHz"
std::string readOledUsageInfo(const VcpProcedureReadings& readings);  // 0x33 + 0x34: "1234h 5m"

}  // namespace dravolin
