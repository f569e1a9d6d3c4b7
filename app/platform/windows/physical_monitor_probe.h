#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "features/monitors/model/monitor.h"
#include "features/monitors/vcp/ddc_ci_probe.h"
#include "platform/windows/physical_monitor_api.h"

// The DDC/CI probe over the monitor configuration calls: the physical monitors of one
// desktop rectangle are opened together and asked for their MCCS version in order.

namespace dravolin {

// The key under which the display of a rectangle is looked up: left, top, right and bottom
// as decimal integers joined by ",", each edge rounded to the nearest pixel (halves away
// from zero).
std::string desktopRectKey(PointF position, SizeF size);
std::string desktopRectKey(const DesktopRect& rect);

// Blocking; worker threads only. One read of 0xDF: true when the monitor answered.
bool tryReadVcpSync(PhysicalMonitorApi& api, PhysicalMonitorHandle handle);

// Blocking; worker threads only. One flag per monitor of the group, matched by position to the
// display's physical monitors. Physical monitors beyond `groupSize` are not read; monitors of
// the group beyond the physical ones stay false. Every handle opened is destroyed. Each
// monitor's reads are retried within its share of the group's time limit.
std::vector<bool> probeGroupSync(PhysicalMonitorApi& api, DisplayHandle display, std::size_t groupSize,
                                 const DdcCiProbePacing& pacing = {});

}  // namespace dravolin
