#include "features/monitors/specs/vcp_spec_registry.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "features/monitors/specs/orravan_vcp_specs.h"
#include "features/monitors/specs/vcp_spec_builders.h"

namespace dravolin {

namespace {

std::string upperAscii(std::string_view text) {
  std::string upper(text);
  std::ranges::transform(upper, upper.begin(),
                         [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  return upper;
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

VcpSpec buildDefaultSpec() {
  VcpSpec spec;
  spec.osdTabsEnabled = false;
  spec.entries = {
      continuousEntry(0x10, {"Brightness"}, 0, 100, 1),
      continuousEntry(0x12, {"Contrast"}, 0, 100, 1),
  };
  return spec;
}

}  // namespace

const VcpSpec& kDefaultVcpSpec() {
  static const VcpSpec spec = buildDefaultSpec();
  return spec;
}

const std::vector<const VcpSpec*>& kVcpSpecRegistry() {
  static const std::vector<const VcpSpec*> registry{&kre27fwmVcpSpec(), &vxe27hnbVcpSpec(), &vx27hnVcpSpec(),
                                                    &vx34hntVcpSpec(), &kre27jdnVcpSpec()};
  return registry;
}

const VcpSpec* findExactSpec(std::string_view manufacturerId, std::string_view model) {
  const std::string wantedManufacturer = upperAscii(manufacturerId);
  const std::string_view wantedModel = trimmed(model);
  for (const VcpSpec* spec : kVcpSpecRegistry()) {
    for (const VcpModelMatch& match : spec->matches) {
      if (upperAscii(match.manufacturerId) == wantedManufacturer && match.model == wantedModel) return spec;
    }
  }
  return nullptr;
}

std::optional<std::string> registeredModelName(std::string_view model, std::string_view manufacturerId) {
  const std::string wantedManufacturer = upperAscii(manufacturerId);
  const std::string wantedModel = upperAscii(trimmed(model));
  for (const VcpSpec* spec : kVcpSpecRegistry()) {
    for (const VcpModelMatch& match : spec->matches) {
      if (upperAscii(match.manufacturerId) == wantedManufacturer && upperAscii(match.model) == wantedModel) {
        return match.model;
      }
    }
  }
  return std::nullopt;
}

const VcpSpec& resolveVcpSpec(std::string_view model, std::string_view manufacturerId) {
  const VcpSpec* spec = findExactSpec(manufacturerId, model);
  return spec != nullptr ? *spec : kDefaultVcpSpec();
}

const VcpSpec& resolveEffectiveVcpSpec(std::string_view model, std::string_view manufacturerId) {
  return resolveVcpSpec(model, manufacturerId);
}

}  // namespace dravolin
