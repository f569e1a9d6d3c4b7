#pragma once

#include <string>
#include <vector>

#include "core/locale/app_localizations.h"
#include "core/theme/color_scheme.h"
#include "features/monitors/model/monitor.h"

namespace dravolin::home_testing {

inline const AppLocalizations& english() { return lookupAppLocalizations(Locale("en")); }

// A monitor at a desktop rectangle; the maker's model when `model` names one.
inline Monitor monitorAt(std::string id, double x, double y, double width = 2560, double height = 1440,
                         std::string model = "", int physicalIndex = 0) {
  Monitor monitor;
  monitor.id = std::move(id);
  monitor.name = model.empty() ? "Monitor " + monitor.id : std::move(model);
  monitor.manufacturerId = "ORV";
  monitor.manufacturer = "Orravan";
  monitor.position = {x, y};
  monitor.size = {width, height};
  monitor.refreshRate = 60;
  monitor.ddcCiSupported = true;
  monitor.physicalIndex = physicalIndex;
  return monitor;
}

// A cloned pair shares one rectangle; enumeration marks both as duplicates.
inline std::vector<Monitor> clonedPair(std::string first, std::string second, double x, double y) {
  Monitor a = monitorAt(std::move(first), x, y, 2560, 1440, "VXE27HNB", 0);
  Monitor b = monitorAt(std::move(second), x, y, 2560, 1440, "VX27HN", 1);
  a.topologyMode = b.topologyMode = TopologyMode::duplicate;
  return {a, b};
}

// Every role a different colour, so a test sees which role a look was taken from.
inline ColorScheme distinctScheme(bool dark) {
  ColorScheme scheme{};
  Argb next = 0xFF101010u;
  for (const ColorSchemeRole& role : kColorSchemeRoles) {
    scheme.*role.member = next;
    next += 0x010101u;
  }
  scheme.isDark = dark;
  return scheme;
}

inline std::vector<std::string> idsOf(const std::vector<Monitor>& monitors) {
  std::vector<std::string> ids;
  for (const Monitor& monitor : monitors) ids.push_back(monitor.id);
  return ids;
}

}  // namespace dravolin::home_testing
