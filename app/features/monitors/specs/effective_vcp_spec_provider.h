#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "core/providers/provider_container.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {

// The model table of each monitor, looked up once per Monitor record and kept for the run.
// A record is recognised by its id, name and manufacturer id: a new enumeration that changes
// any of them gets a fresh lookup.
class EffectiveVcpSpecFamily {
 public:
  const VcpSpec& specFor(const Monitor& monitor);

 private:
  using Key = std::tuple<std::string, std::string, std::string>;
  std::map<Key, const VcpSpec*> specs_;
};

inline const Provider<EffectiveVcpSpecFamily> effectiveVcpSpecProvider{
    "effectiveVcpSpecProvider",
    [](ProviderContainer&) { return std::make_shared<EffectiveVcpSpecFamily>(); }};

}  // namespace dravolin
