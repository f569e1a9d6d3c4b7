#pragma once

#include "core/theme/argb.h"

namespace dravolin {

// Material's HCT colour: CAM16 hue and chroma with CIE L* as tone. Always an sRGB colour;
// the three values are measured from it.
class Hct {
 public:
  static Hct fromArgb(Argb argb);
  // The sRGB colour with this hue and tone, its chroma capped by what sRGB holds there.
  static Hct from(double hue, double chroma, double tone);

  double hue() const { return hue_; }
  double chroma() const { return chroma_; }
  double tone() const { return tone_; }
  Argb argb() const { return argb_; }

 private:
  Hct(double hue, double chroma, double tone, Argb argb) : hue_(hue), chroma_(chroma), tone_(tone), argb_(argb) {}

  double hue_;
  double chroma_;
  double tone_;
  Argb argb_;
};

}  // namespace dravolin
