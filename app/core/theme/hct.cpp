#include "core/theme/hct.h"

#include "core/theme/cam16.h"
#include "core/theme/color_math.h"
#include "core/theme/hct_solver.h"

namespace dravolin {

Hct Hct::fromArgb(Argb argb) {
  const Cam16 cam = cam16FromArgb(argb);
  return Hct(cam.hue, cam.chroma, lstarFromArgb(argb), argb);
}

Hct Hct::from(double hue, double chroma, double tone) { return fromArgb(solveHct(hue, chroma, tone)); }

}  // namespace dravolin
