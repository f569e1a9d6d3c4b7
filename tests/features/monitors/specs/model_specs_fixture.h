/*
 * Gives the spec tests one list of the five model tables, with a lookup by name on top of it.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "features/monitors/specs/orravan_vcp_specs.h"
#include "features/monitors/specs/vcp_spec.h"

namespace dravolin::testing {

struct NamedSpec {
  std::string model;  // the model's first model name
  const VcpSpec* spec;
};

inline std::vector<NamedSpec> allModelSpecs() {
  return {{"VXE27HNB", &vxe27hnbVcpSpec()},
          {"VX27HN", &vx27hnVcpSpec()},
          {"VX34HNT", &vx34hntVcpSpec()},
          {"KRE27JDN", &kre27jdnVcpSpec()},
          {"KRE27FWM", &kre27fwmVcpSpec()}};
}

// The returned reference outlives the temporary list, which holds only pointers to the tables.
inline const VcpSpec& modelSpec(const std::string& model) {
  for (const NamedSpec& named : allModelSpecs()) {
    if (named.model == model) return *named.spec;
  }
  throw std::invalid_argument("no model " + model);
}

}  // namespace dravolin::testing
