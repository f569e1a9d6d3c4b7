#pragma once

#include "features/monitors/specs/vcp_spec.h"

// The five Orravan model tables. Each is built once on first use and lives for the run.

namespace dravolin {

const VcpSpec& kre27fwmVcpSpec();  // KRE27FWM and KRE27JDM
const VcpSpec& kre27jdnVcpSpec();
const VcpSpec& vxe27hnbVcpSpec();
const VcpSpec& vx27hnVcpSpec();
const VcpSpec& vx34hntVcpSpec();

}  // namespace dravolin
