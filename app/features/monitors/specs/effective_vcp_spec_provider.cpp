#include "features/monitors/specs/effective_vcp_spec_provider.h"

#include <utility>

#include "features/monitors/specs/vcp_spec_registry.h"

namespace dravolin {

const VcpSpec& EffectiveVcpSpecFamily::specFor(const Monitor& monitor) {
  Key key{monitor.id, monitor.name, monitor.manufacturerId};
  const auto it = specs_.find(key);
  if (it != specs_.end()) return *it->second;
  const VcpSpec& spec = resolveEffectiveVcpSpec(monitor.name, monitor.manufacturerId);
  specs_.emplace(std::move(key), &spec);
  return spec;
}

}  // namespace dravolin
