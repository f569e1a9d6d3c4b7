#pragma once

#include <string>

namespace dravolin {

enum class TopologyMode { extend, duplicate };

struct PointF {
  double x = 0;
  double y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct SizeF {
  double width = 0;
  double height = 0;
  friend bool operator==(const SizeF&, const SizeF&) = default;
};

// One display as the enumeration found it. Records are replaced, never updated: code that
// must recognise a monitor again compares `id`s.
struct Monitor {
  std::string id;              // device interface path; stable while connected
  std::string name;            // EDID display name, else the device description, else the source name
  std::string manufacturer;    // brand for `manufacturerId`, "" when unknown
  std::string manufacturerId;  // three-letter EDID id, "" without EDID
  std::string serialNumber;    // EDID serial text or number, "" when unknown
  bool isPrimary = false;
  PointF position;             // top-left in virtual-desktop pixels
  SizeF size;                  // current mode in pixels
  double refreshRate = 0;      // Hz
  TopologyMode topologyMode = TopologyMode::extend;
  bool ddcCiSupported = false;
  std::string ddcCiProblem;    // why DDC/CI cannot be used and how to fix it, when the back-end knows
  bool hdrEnabled = false;
  int physicalIndex = 0;       // index among monitors sharing the same desktop rectangle
};

}  // namespace dravolin
