#include "core/theme/cam16.h"

#include <gtest/gtest.h>

namespace dravolin {
namespace {

// Published CAM16 correlates of the sRGB primaries and white under Material's default
// viewing conditions; they pin down every viewing-condition constant at once.
TEST(Cam16, CorrelatesOfPrimariesMatchPublishedValues) {
  struct Case {
    Argb color;
    double hue;
    double chroma;
    double j;
  };
  constexpr Case kCases[]{
      {0xFFFF0000, 27.408, 113.358, 46.445},
      {0xFF00FF00, 142.140, 108.410, 79.332},
      {0xFF0000FF, 282.788, 87.231, 25.466},
      {0xFFFFFFFF, 209.492, 2.869, 100.0},
  };
  for (const Case& c : kCases) {
    const Cam16 cam = cam16FromArgb(c.color);
    EXPECT_NEAR(cam.hue, c.hue, 1e-3) << std::hex << c.color;
    EXPECT_NEAR(cam.chroma, c.chroma, 1e-3) << std::hex << c.color;
    EXPECT_NEAR(cam.j, c.j, 1e-3) << std::hex << c.color;
  }
  const Cam16 black = cam16FromArgb(0xFF000000);
  EXPECT_EQ(black.chroma, 0.0);
  EXPECT_EQ(black.j, 0.0);
}

TEST(Cam16, InverseModelRecoversTheColour) {
  const ViewingConditions& conditions = ViewingConditions::standard();
  for (const Argb color :
       {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF3F51B5u, 0xFFCDDC39u, 0xFF607D8Bu, 0xFF010203u, 0xFFFEFDFCu}) {
    const Vec3 xyz = xyzFromArgb(color);
    const Cam16 cam = cam16FromXyz(xyz, conditions);
    const Vec3 back = xyzFromCam16(cam.j, cam.chroma, cam.hue, conditions);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(back[i], xyz[i], 1e-6) << std::hex << color;
  }
}

}  // namespace
}  // namespace dravolin
