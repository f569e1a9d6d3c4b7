#pragma once

#include "core/theme/argb.h"
#include "core/theme/hct.h"

namespace dravolin {

// All tones of one hue at one chroma; where sRGB cannot hold the chroma at a tone, the colour
// there has the most chroma it can.
class TonalPalette {
 public:
  TonalPalette(double hue, double chroma) : hue_(hue), chroma_(chroma) {}

  double hue() const { return hue_; }
  double chroma() const { return chroma_; }

  // Tones are continuous: contrast adjustment asks for fractional ones.
  Argb tone(double tone) const { return hct(tone).argb(); }
  Hct hct(double tone) const { return Hct::from(hue_, chroma_, tone); }

 private:
  double hue_;
  double chroma_;
};

}  // namespace dravolin
