#pragma once

#include <optional>

namespace dravolin {

// WCAG contrast ratio (1..21) between two luminances Y (0..100) or two tones (L*).
double ratioOfYs(double y1, double y2);
double ratioOfTones(double toneA, double toneB);

// The tone lighter (darker) than `tone` that reaches `ratio` against it, or none when even
// white (black) falls short. The answer carries a 0.4 margin beyond the exact tone.
std::optional<double> lighterTone(double tone, double ratio);
std::optional<double> darkerTone(double tone, double ratio);
// As above, but white (black) when the ratio is out of reach: the best that can be done.
double lighterToneOrWhite(double tone, double ratio);
double darkerToneOrBlack(double tone, double ratio);

// Whether content on this tone should be light rather than dark. Tones up to 59 take light
// content: on them it reads better than the contrast ratio alone suggests.
bool tonePrefersLightForeground(double tone);

// The tone of a foreground that reaches `ratio` on `backgroundTone`, on the side the background
// prefers unless only the other side reaches it; when neither does, the closer of the two.
double foregroundTone(double backgroundTone, double ratio);

}  // namespace dravolin
