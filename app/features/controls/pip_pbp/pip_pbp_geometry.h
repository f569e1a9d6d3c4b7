#pragma once

#include <optional>

#include "features/controls/pip_pbp/pip_pbp_values.h"
#include "features/monitors/model/monitor.h"

// Where the PIP/PBP diagram's parts go inside its panel, in logical pixels.

namespace dravolin {

struct DiagramRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  friend bool operator==(const DiagramRect&, const DiagramRect&) = default;
};

inline constexpr double kPipPbpSwapColumnWidth = 36;
inline constexpr double kPipPbpColumnGap = 14;
// The margin between the PIP window and the two edges of its corner; the main input's label
// keeps the same distance from the opposite corner.
inline constexpr double kPipWindowMargin = 6;

// The monitor's width / height, clamped to 1…3 so a super-wide or portrait monitor still
// leaves room for labels; 16:9 while the size is unknown (zero or negative).
double screenAspect(SizeF size);

// The panel's inside, left to right: the screen diagram, then the info panel while PIP or PBP
// is on, then the swap button's column when the tab has a display switch, with a gap before
// each of the last two. The diagram has the screen's aspect, as large as fits what the others
// leave, centred there.
struct PipPbpFrameLayout {
  DiagramRect screen;
  std::optional<DiagramRect> infoPanel;
  std::optional<DiagramRect> swapColumn;
  friend bool operator==(const PipPbpFrameLayout&, const PipPbpFrameLayout&) = default;
};
PipPbpFrameLayout pipPbpFrameLayout(SizeF area, double aspect, bool infoPanel, bool swapColumn);

// The PIP window inside a screen diagram of size `screen`: each side √share of the screen's,
// so the window covers that share of the area, `kPipWindowMargin` from its corner's edges.
DiagramRect pipWindowRect(SizeF screen, const PipWindowLayout& layout);

}  // namespace dravolin
