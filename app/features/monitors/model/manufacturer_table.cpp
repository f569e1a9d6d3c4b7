#include "features/monitors/model/manufacturer_table.h"

#include <algorithm>

namespace dravolin {

const std::array<ManufacturerName, 43> kManufacturerNames{{
    {"AAC", "AcerView"},
    {"ACI", "ASUS"},
    {"ACR", "Acer"},
    {"AOC", "AOC"},
    {"APP", "Apple"},
    {"ASU", "ASUS"},
    {"AUO", "AU Optronics"},
    {"BNQ", "BenQ"},
    {"CMI", "Chimei Innolux"},
    {"CMN", "Chimei Innolux"},
    {"CPQ", "Compaq"},
    {"DEL", "Dell"},
    {"EIZ", "EIZO"},
    {"FUS", "Fujitsu"},
    {"GBT", "GIGABYTE"},
    {"GSM", "LG"},
    {"HEI", "Hyundai"},
    {"HKC", "HKC"},
    {"HPN", "HP"},
    {"HSD", "Hannspree"},
    {"HWP", "HP"},
    {"IBM", "IBM"},
    {"IVM", "iiyama"},
    {"LEN", "Lenovo"},
    {"LGD", "LG Display"},
    {"LGE", "LG"},
    {"LPL", "LG Philips"},
    {"MED", "Medion"},
    {"MEI", "Panasonic"},
    {"MEL", "Mitsubishi"},
    {"MSI", "MSI"},
    {"NEC", "NEC"},
    {"ORV", "Orravan"},
    {"PHL", "Philips"},
    {"QDS", "Quanta"},
    {"SAM", "Samsung"},
    {"SHP", "Sharp"},
    {"SNY", "Sony"},
    {"STN", "Samtron"},
    {"TOS", "Toshiba"},
    {"TSB", "Toshiba"},
    {"VIZ", "Vizio"},
    {"VSC", "ViewSonic"},
}};

std::string manufacturerNameFromPnpId(std::string_view pnpId) {
  std::string key(pnpId);
  std::transform(key.begin(), key.end(), key.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  const auto* found = std::find_if(kManufacturerNames.begin(), kManufacturerNames.end(),
                                   [&key](const ManufacturerName& row) { return row.pnpId == key; });
  return found != kManufacturerNames.end() ? std::string(found->name) : std::string();
}

}  // namespace dravolin
