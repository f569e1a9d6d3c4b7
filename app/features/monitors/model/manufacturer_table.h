#pragma once

#include <array>
#include <string>
#include <string_view>

namespace dravolin {

struct ManufacturerName {
  std::string_view pnpId;  // three upper-case letters as decoded from the EDID
  std::string_view name;   // brand shown to the user
};

// The brands we name; any other PnP id shows no brand. Sorted by id.
extern const std::array<ManufacturerName, 43> kManufacturerNames;

// The brand for a PnP id (letter case ignored), "" when the id is not in the table.
std::string manufacturerNameFromPnpId(std::string_view pnpId);

}  // namespace dravolin
