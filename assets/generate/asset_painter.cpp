// Paints Dravolin's own pictures at build time: the monitor frame, the maker's logo and the four
// wallpapers. Everything is vector-drawn with QPainter and deterministic, so a rebuild gives the
// same files and the repository holds no binary images.
//
// Usage: dravolin_asset_painter <output folder>
//        dravolin_asset_painter --icon <size> <file.png>   the desktop icon at one size

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

namespace dravolin {
namespace {

// --- Monitor frame ------------------------------------------------------------------------------
// The application draws the screen picture into fixed insets of this image, so the panel rectangle
// must stay exactly where it is.
constexpr int kFrameWidth = 1134;
constexpr int kFrameHeight = 768;
constexpr QRectF kPanelRect{14.0, 14.0, 1108.0, 666.0};  // x 14…1122, y 14…680
constexpr qreal kBodyBottom = 698.0;                     // the chin is the bezel below the panel
constexpr qreal kBodyCornerRadius = 10.0;
constexpr qreal kNeckTopWidth = 128.0;
constexpr qreal kNeckBottomWidth = 150.0;
constexpr qreal kBaseWidth = 390.0;  // roughly the middle third, at the front edge
constexpr qreal kBaseBackWidth = 350.0;
constexpr qreal kBaseTop = 744.0;
constexpr qreal kBaseEdgeHeight = 8.0;
constexpr qreal kBaseCornerRadius = 6.0;

// --- Logo ---------------------------------------------------------------------------------------
// Shown at a quarter of its size on a dark title bar: thick strokes, few details.
constexpr int kLogoHeight = 50;
constexpr qreal kRingStroke = 9.0;
constexpr qreal kRingGapDegrees = 62.0;
constexpr qreal kMarkToWordGap = 14.0;
constexpr qreal kLetterHeight = 32.0;
constexpr qreal kLetterWidth = 25.0;
constexpr qreal kRoundLetterWidth = 29.0;  // the O reads narrow at the same width as the others
constexpr qreal kLetterStroke = 7.0;
constexpr qreal kLetterSpacing = 7.0;

// --- Wallpapers ---------------------------------------------------------------------------------
constexpr int kWallpaperWidth = 1600;
constexpr int kWallpaperHeight = 1000;
// Wallpapers are painted large and stored at about twice the size a card shows them: sharp on
// dense screens, and a quarter of the decoding time and memory of the painted size.
constexpr int kStoredWallpaperWidth = 840;
constexpr int kStoredWallpaperHeight = 525;
constexpr int kJpegQuality = 88;
// Light layers add up like light, so overlapping threads glow instead of turning opaque.
constexpr auto kAdd = QPainter::CompositionMode_Plus;
// Wide blurs run on a quarter-size copy: the result looks the same at a sixteenth of the work.
constexpr int kDownscaledBlurFrom = 8;
constexpr int kBlurDownscale = 4;

// A cubic Bézier spanning the wallpaper from left to right (ends outside the picture).
struct Wave {
  QPointF start;
  QPointF control1;
  QPointF control2;
  QPointF end;
};

QPointF lerp(QPointF a, QPointF b, qreal t) { return a + (b - a) * t; }

Wave lerp(const Wave& a, const Wave& b, qreal t) {
  return {lerp(a.start, b.start, t), lerp(a.control1, b.control1, t), lerp(a.control2, b.control2, t),
          lerp(a.end, b.end, t)};
}

QPainterPath wavePath(const Wave& wave) {
  QPainterPath path(wave.start);
  path.cubicTo(wave.control1, wave.control2, wave.end);
  return path;
}

// The band between two waves; `lower` is walked backwards to close the outline.
QPainterPath bandPath(const Wave& upper, const Wave& lower) {
  QPainterPath path = wavePath(upper);
  path.lineTo(lower.end);
  path.cubicTo(lower.control2, lower.control1, lower.start);
  path.closeSubpath();
  return path;
}

QImage transparentImage(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Separable box blur run three times, which is close to a Gaussian and needs no extra library.
// Works on premultiplied pixels so transparent edges do not bleed dark fringes.
void blur(QImage& image, int radius) {
  if (radius <= 0) return;
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int width = image.width();
  const int height = image.height();
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  auto* pixels = reinterpret_cast<QRgb*>(image.bits());  // 32-bit rows carry no padding

  // One pass over `length` samples spaced `stride` apart, clamping at the edges.
  std::vector<float> scratch(static_cast<std::size_t>(std::max(width, height)));
  const float window = static_cast<float>(2 * radius + 1);
  const auto boxPass = [&](float* data, int length, std::ptrdiff_t stride) {
    const auto at = [&](int i) { return data[std::clamp(i, 0, length - 1) * stride]; };
    float sum = 0.0F;
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < length; ++i) {
      scratch[static_cast<std::size_t>(i)] = sum / window;
      sum += at(i + radius + 1) - at(i - radius);
    }
    for (int i = 0; i < length; ++i) data[i * stride] = scratch[static_cast<std::size_t>(i)];
  };

  constexpr int kShifts[] = {24, 16, 8, 0};  // alpha, red, green, blue
  std::vector<float> planes[4];
  for (std::size_t c = 0; c < 4; ++c) {
    std::vector<float>& plane = planes[c];
    plane.resize(count);
    for (std::size_t i = 0; i < count; ++i) plane[i] = static_cast<float>((pixels[i] >> kShifts[c]) & 0xFFU);
    for (int pass = 0; pass < 3; ++pass) {
      for (int y = 0; y < height; ++y) boxPass(plane.data() + static_cast<std::ptrdiff_t>(y) * width, width, 1);
      for (int x = 0; x < width; ++x) boxPass(plane.data() + x, height, width);
    }
  }

  const auto channel = [](float value) { return static_cast<int>(std::clamp(value + 0.5F, 0.0F, 255.0F)); };
  for (std::size_t i = 0; i < count; ++i) {
    const int alpha = channel(planes[0][i]);
    // Premultiplied colour may never exceed alpha; rounding could otherwise push it over.
    pixels[i] = qRgba(std::min(channel(planes[1][i]), alpha), std::min(channel(planes[2][i]), alpha),
                      std::min(channel(planes[3][i]), alpha), alpha);
  }
}

// Paints into a transparent layer, softens it by `blurRadius` pixels (0 keeps it sharp) and lays
// it over `target`.
void paintSoftLayer(QImage& target, int blurRadius, const std::function<void(QPainter&)>& paint,
                    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver) {
  QImage layer = transparentImage(target.width(), target.height());
  {
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
  }
  if (blurRadius >= kDownscaledBlurFrom) {
    QImage small = layer.scaled(layer.size() / kBlurDownscale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    blur(small, blurRadius / kBlurDownscale);
    layer = small.scaled(layer.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  } else {
    blur(layer, blurRadius);
  }
  QPainter painter(&target);
  painter.setCompositionMode(mode);
  painter.drawImage(0, 0, layer);
}

QColor withAlpha(QColor colour, qreal alpha) {
  colour.setAlphaF(static_cast<float>(alpha));
  return colour;
}

void paintBackground(QImage& image, QColor topLeft, QColor middle, QColor bottomRight) {
  QPainter painter(&image);
  QLinearGradient gradient(0.0, 0.0, image.width(), image.height());
  gradient.setColorAt(0.0, topLeft);
  gradient.setColorAt(0.5, middle);
  gradient.setColorAt(1.0, bottomRight);
  painter.fillRect(image.rect(), gradient);
}

// A soft round light: full colour in the centre fading to nothing at `radius`.
void paintGlow(QPainter& painter, QPointF centre, qreal radius, QColor colour, qreal strength) {
  QRadialGradient gradient(centre, radius);
  gradient.setColorAt(0.0, withAlpha(colour, strength));
  gradient.setColorAt(0.45, withAlpha(colour, strength * 0.55));
  gradient.setColorAt(1.0, withAlpha(colour, 0.0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawEllipse(centre, radius, radius);
}

// A band that brightens towards the middle of the picture and fades out at both sides.
void paintBand(QPainter& painter, const Wave& upper, const Wave& lower, QColor from, QColor to, qreal strength) {
  QLinearGradient gradient(0.0, 0.0, kWallpaperWidth, 0.0);
  gradient.setColorAt(0.0, withAlpha(from, 0.0));
  gradient.setColorAt(0.3, withAlpha(from, strength));
  gradient.setColorAt(0.7, withAlpha(to, strength));
  gradient.setColorAt(1.0, withAlpha(to, strength * 0.2));
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawPath(bandPath(upper, lower));
}

// Fine parallel threads between two waves; they give the bands their silky look.
void paintThreads(QPainter& painter, const Wave& first, const Wave& last, int count, QColor from, QColor to,
                  qreal strength, qreal width) {
  QLinearGradient gradient(0.0, 0.0, kWallpaperWidth, 0.0);
  gradient.setColorAt(0.0, withAlpha(from, 0.0));
  gradient.setColorAt(0.35, withAlpha(from, strength));
  gradient.setColorAt(0.75, withAlpha(to, strength));
  gradient.setColorAt(1.0, withAlpha(to, 0.0));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QBrush(gradient), width));
  for (int i = 0; i < count; ++i) {
    const qreal t = count > 1 ? static_cast<qreal>(i) / static_cast<qreal>(count - 1) : 0.0;
    painter.drawPath(wavePath(lerp(first, last, t)));
  }
}

// Darkens the corners so the eye stays in the middle and white text on top keeps its contrast.
void paintVignette(QImage& image, qreal strength) {
  QPainter painter(&image);
  const QPointF centre(image.width() * 0.5, image.height() * 0.45);
  QRadialGradient gradient(centre, image.width() * 0.75);
  gradient.setColorAt(0.0, QColor(0, 0, 0, 0));
  gradient.setColorAt(0.55, QColor(0, 0, 0, 0));
  gradient.setColorAt(1.0, withAlpha(Qt::black, strength));
  painter.fillRect(image.rect(), gradient);
}

// Adds ±1 of fixed pseudo-random noise per pixel: it hides the banding of long dark gradients.
// The hash of the coordinates keeps the output identical on every build.
void addDither(QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      std::uint32_t hash = static_cast<std::uint32_t>(x) * 0x9E3779B1U ^ static_cast<std::uint32_t>(y) * 0x85EBCA77U;
      hash ^= hash >> 15;
      hash *= 0x2C1B3C6DU;
      hash ^= hash >> 12;
      const int offset = static_cast<int>(hash % 3U) - 1;
      const auto shift = [offset](int value) { return std::clamp(value + offset, 0, 255); };
      line[x] = qRgb(shift(qRed(line[x])), shift(qGreen(line[x])), shift(qBlue(line[x])));
    }
  }
}

QImage opaqueWallpaper() {
  QImage image(kWallpaperWidth, kWallpaperHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  return image;
}

// --- The pictures -------------------------------------------------------------------------------

QImage paintMonitorFrame() {
  QImage image = transparentImage(kFrameWidth, kFrameHeight);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal centreX = kFrameWidth / 2.0;

  // Neck first: a flat plate that sits behind the body, widening slightly towards the base.
  QPainterPath neck;
  neck.moveTo(centreX - kNeckTopWidth / 2.0, kBodyBottom - 20.0);
  neck.lineTo(centreX + kNeckTopWidth / 2.0, kBodyBottom - 20.0);
  neck.lineTo(centreX + kNeckBottomWidth / 2.0, kBaseTop + 4.0);
  neck.lineTo(centreX - kNeckBottomWidth / 2.0, kBaseTop + 4.0);
  neck.closeSubpath();
  QLinearGradient neckShade(centreX - kNeckBottomWidth / 2.0, 0.0, centreX + kNeckBottomWidth / 2.0, 0.0);
  neckShade.setColorAt(0.0, QColor(0xA4, 0xA4, 0xA8));
  neckShade.setColorAt(0.08, QColor(0xCC, 0xCC, 0xD0));
  neckShade.setColorAt(0.5, QColor(0xD8, 0xD8, 0xDC));
  neckShade.setColorAt(0.92, QColor(0xC4, 0xC4, 0xC8));
  neckShade.setColorAt(1.0, QColor(0x9C, 0x9C, 0xA0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(neckShade);
  painter.drawPath(neck);
  // The body casts a short shadow onto the top of the neck.
  QLinearGradient neckShadow(0.0, kBodyBottom, 0.0, kBodyBottom + 16.0);
  neckShadow.setColorAt(0.0, QColor(0, 0, 0, 100));
  neckShadow.setColorAt(1.0, QColor(0, 0, 0, 0));
  painter.setBrush(neckShadow);
  painter.drawPath(neck);

  // Base: a thin plate seen slightly from above, a lit top face over a darker front edge.
  const qreal frontTop = kFrameHeight - kBaseEdgeHeight - 1.0;
  QPainterPath topFace;
  topFace.moveTo(centreX - kBaseBackWidth / 2.0 + kBaseCornerRadius, kBaseTop);
  topFace.lineTo(centreX + kBaseBackWidth / 2.0 - kBaseCornerRadius, kBaseTop);
  topFace.quadTo(centreX + kBaseBackWidth / 2.0, kBaseTop, centreX + kBaseBackWidth / 2.0 + 2.0, kBaseTop + 2.0);
  topFace.lineTo(centreX + kBaseWidth / 2.0, frontTop);
  topFace.lineTo(centreX - kBaseWidth / 2.0, frontTop);
  topFace.lineTo(centreX - kBaseBackWidth / 2.0 - 2.0, kBaseTop + 2.0);
  topFace.quadTo(centreX - kBaseBackWidth / 2.0, kBaseTop, centreX - kBaseBackWidth / 2.0 + kBaseCornerRadius, kBaseTop);
  topFace.closeSubpath();
  QLinearGradient topShade(0.0, kBaseTop, 0.0, frontTop);
  topShade.setColorAt(0.0, QColor(0xC4, 0xC4, 0xC8));
  topShade.setColorAt(1.0, QColor(0xEE, 0xEE, 0xF0));
  painter.setPen(QPen(QColor(0x8C, 0x8C, 0x90), 1.0));
  painter.setBrush(topShade);
  painter.drawPath(topFace);
  // The neck's foot darkens the top face where it stands.
  QRadialGradient foot(QPointF(centreX, kBaseTop + 4.0), kNeckBottomWidth * 0.7);
  foot.setColorAt(0.0, QColor(0, 0, 0, 60));
  foot.setColorAt(1.0, QColor(0, 0, 0, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(foot);
  painter.drawPath(topFace);

  const QRectF frontEdge(centreX - kBaseWidth / 2.0, frontTop, kBaseWidth, kBaseEdgeHeight);
  QLinearGradient edgeShade(0.0, frontEdge.top(), 0.0, frontEdge.bottom());
  edgeShade.setColorAt(0.0, QColor(0xB4, 0xB4, 0xB8));
  edgeShade.setColorAt(1.0, QColor(0x86, 0x86, 0x8A));
  painter.setPen(QPen(QColor(0x78, 0x78, 0x7C), 1.0));
  painter.setBrush(edgeShade);
  painter.drawRoundedRect(frontEdge, kBaseCornerRadius / 2.0, kBaseCornerRadius / 2.0);
  painter.setPen(QPen(QColor(255, 255, 255, 210), 1.0));  // the front rim catches the light
  painter.drawLine(QPointF(frontEdge.left() + 2.0, frontEdge.top() + 0.5),
                   QPointF(frontEdge.right() - 2.0, frontEdge.top() + 0.5));

  // Body: a thin bezel with a slightly deeper chin, near-white so the app's tint turns it silver.
  const QRectF body(0.5, 0.5, kFrameWidth - 1.0, kBodyBottom - 0.5);
  QLinearGradient bodyShade(0.0, body.top(), 0.0, body.bottom());
  bodyShade.setColorAt(0.0, QColor(0xFA, 0xFA, 0xFB));
  bodyShade.setColorAt(0.5, QColor(0xE6, 0xE6, 0xE8));
  bodyShade.setColorAt(1.0, QColor(0xCC, 0xCC, 0xD0));
  painter.setPen(QPen(QColor(0x8A, 0x8A, 0x8E), 1.0));
  painter.setBrush(bodyShade);
  painter.drawRoundedRect(body, kBodyCornerRadius, kBodyCornerRadius);
  // 1-px highlight just inside the outline catches the light on the top and side edges.
  painter.setPen(QPen(QColor(255, 255, 255, 230), 1.0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(body.adjusted(1.0, 1.0, -1.0, -1.0), kBodyCornerRadius - 1.0, kBodyCornerRadius - 1.0);

  // Panel: the app paints the picture slightly inside it, so only a dark rim stays visible.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x7A, 0x7A, 0x7E));  // a hairline groove where bezel meets glass
  painter.drawRect(kPanelRect.adjusted(-1.0, -1.0, 1.0, 1.0));
  QLinearGradient panelShade(0.0, kPanelRect.top(), 0.0, kPanelRect.bottom());
  panelShade.setColorAt(0.0, QColor(0x16, 0x17, 0x1A));
  panelShade.setColorAt(1.0, QColor(0x05, 0x05, 0x06));
  painter.setBrush(panelShade);
  painter.drawRect(kPanelRect);

  // Power light, small and off to the right of the chin.
  painter.setBrush(QColor(0xA8, 0xA8, 0xAC));
  painter.drawEllipse(QPointF(kPanelRect.right() - 24.0, (kPanelRect.bottom() + kBodyBottom) / 2.0), 1.6, 1.6);
  return image;
}

// The point where the line through `from` and `to` reaches height `y`.
QPointF pointAtHeight(QPointF from, QPointF to, qreal y) {
  return lerp(from, to, (y - from.y()) / (to.y() - from.y()));
}

// Centre lines of the geometric capitals; the caller strokes them with a thick pen and clips to
// the cell. Open ends run past the cell so the clip cuts them flat on the cap and base lines,
// and the sharp mitres of Λ, V and N get flat tips instead of poking above the other letters.
QPainterPath letterPath(char letter, qreal width, qreal height) {
  const qreal inset = kLetterStroke / 2.0;
  const qreal left = inset;
  const qreal right = width - inset;
  const qreal top = inset;
  const qreal bottom = height - inset;
  const qreal middleX = width / 2.0;
  const qreal above = -kLetterStroke;
  const qreal below = height + kLetterStroke;
  QPainterPath path;
  switch (letter) {
    case 'O': {
      const qreal radius = (right - left) / 2.0;
      path.addRoundedRect(QRectF(left, top, right - left, bottom - top), radius, radius);
      break;
    }
    case 'R': {
      const qreal bowlBottom = height * 0.56;
      const qreal bowlRadius = (bowlBottom - top) / 2.0;
      path.moveTo(left, below);
      path.lineTo(left, top);
      path.lineTo(right - bowlRadius, top);
      path.arcTo(QRectF(right - 2.0 * bowlRadius, top, 2.0 * bowlRadius, 2.0 * bowlRadius), 90.0, -180.0);
      path.lineTo(left, bowlBottom);
      const QPointF legStart(middleX - 1.0, bowlBottom);
      path.moveTo(legStart);
      path.lineTo(pointAtHeight(legStart, QPointF(right, bottom), below));
      break;
    }
    case 'A': {
      // The crossbar is left out: the open Λ mirrors the V and stays clean at small sizes.
      const QPointF apex(middleX, top);
      path.moveTo(pointAtHeight(apex, QPointF(left, bottom), below));
      path.lineTo(apex);
      path.lineTo(pointAtHeight(apex, QPointF(right, bottom), below));
      break;
    }
    case 'V': {
      const QPointF point(middleX, bottom);
      path.moveTo(pointAtHeight(point, QPointF(left, top), above));
      path.lineTo(point);
      path.lineTo(pointAtHeight(point, QPointF(right, top), above));
      break;
    }
    case 'N':
      path.moveTo(left, below);
      path.lineTo(left, top);
      path.lineTo(right, bottom);
      path.lineTo(right, above);
      break;
    default:
      break;
  }
  return path;
}

// The mark of the logo and the icon: a white ring opened at the upper right, a dot sitting in
// the opening.
void drawRingMark(QPainter& painter, const QRectF& ringBox, qreal stroke, qreal gapDegrees) {
  QPainterPath ring;
  ring.arcMoveTo(ringBox, 45.0 + gapDegrees / 2.0);
  ring.arcTo(ringBox, 45.0 + gapDegrees / 2.0, 360.0 - gapDegrees);
  painter.setPen(QPen(Qt::white, stroke, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(ring);
  QPainterPath dot;
  dot.arcMoveTo(ringBox, 45.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(dot.currentPosition(), stroke * 0.62, stroke * 0.62);
}

QImage paintLogo() {
  constexpr char kWord[] = "ORRAVAN";
  constexpr int kLetters = static_cast<int>(sizeof(kWord)) - 1;
  const auto letterWidth = [](char letter) { return letter == 'O' ? kRoundLetterWidth : kLetterWidth; };

  qreal wordWidth = kLetterSpacing * (kLetters - 1);
  for (int i = 0; i < kLetters; ++i) wordWidth += letterWidth(kWord[i]);
  const qreal markSize = kLogoHeight;
  const int width = static_cast<int>(markSize + kMarkToWordGap + wordWidth + 1.0);

  QImage image = transparentImage(width, kLogoHeight);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  // The mark: a ring opened at the upper right, a dot sitting in the opening.
  const qreal ringRadius = (markSize - kRingStroke) / 2.0 - 0.5;  // half a pixel keeps the edge unclipped
  const QPointF ringCentre(markSize / 2.0, kLogoHeight / 2.0);
  const QRectF ringBox(ringCentre.x() - ringRadius, ringCentre.y() - ringRadius, 2.0 * ringRadius, 2.0 * ringRadius);
  drawRingMark(painter, ringBox, kRingStroke, kRingGapDegrees);

  // The word: mitred joins keep the corners square; each letter is clipped to its own cell.
  QPen letterPen(Qt::white, kLetterStroke, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  letterPen.setMiterLimit(4.0);
  painter.setPen(letterPen);
  painter.setBrush(Qt::NoBrush);
  qreal x = markSize + kMarkToWordGap;
  const qreal y = (kLogoHeight - kLetterHeight) / 2.0;
  for (int i = 0; i < kLetters; ++i) {
    const qreal letterW = letterWidth(kWord[i]);
    painter.setClipRect(QRectF(x, y, letterW, kLetterHeight));
    painter.drawPath(letterPath(kWord[i], letterW, kLetterHeight).translated(x, y));
    x += letterW + kLetterSpacing;
  }
  return image;
}

// Deep blue and violet with a glowing silk ribbon rising to the right: the gaming line.
QImage paintVxWallpaper() {
  QImage image = opaqueWallpaper();
  paintBackground(image, QColor(0x0E, 0x0A, 0x30), QColor(0x08, 0x06, 0x22), QColor(0x03, 0x02, 0x0E));
  paintSoftLayer(image, 0, [](QPainter& painter) {
    paintGlow(painter, {1260.0, 160.0}, 860.0, QColor(0x6B, 0x2B, 0xFF), 0.55);
    paintGlow(painter, {160.0, 940.0}, 800.0, QColor(0x14, 0x3C, 0xFF), 0.50);
    paintGlow(painter, {1000.0, 700.0}, 520.0, QColor(0xC0, 0x2A, 0xF0), 0.28);
  });
  // The two edges of the ribbon cross half way, so its threads fan out, pinch and fan out again.
  const Wave first{{-100.0, 940.0}, {520.0, 980.0}, {980.0, 260.0}, {1700.0, 180.0}};
  const Wave last{{-100.0, 700.0}, {600.0, 1060.0}, {900.0, 120.0}, {1700.0, 420.0}};
  paintSoftLayer(image, 48, [&](QPainter& painter) {
    paintBand(painter, first, last, QColor(0x2A, 0x5C, 0xFF), QColor(0xA0, 0x3C, 0xFF), 0.40);
  }, kAdd);
  const auto threads = [&](QPainter& painter) {
    paintThreads(painter, first, last, 56, QColor(0x50, 0xD8, 0xFF), QColor(0xF0, 0x60, 0xFF), 0.30, 1.3);
  };
  paintSoftLayer(image, 14, threads, kAdd);  // bloom
  paintSoftLayer(image, 1, threads, kAdd);
  const auto edge = [&](QPainter& painter) {
    paintThreads(painter, first, first, 1, QColor(0xA0, 0xF4, 0xFF), QColor(0xFF, 0xB0, 0xFF), 0.85, 2.6);
  };
  paintSoftLayer(image, 18, edge, kAdd);
  paintSoftLayer(image, 1, edge, kAdd);
  paintVignette(image, 0.55);
  addDither(image);
  return image;
}

// Airy pastels: the one light wallpaper, so its watermark is dark. Mid-light rather than
// white, so the cards' light, shadowed header and footer text still reads on it.
QImage paintKrWallpaper() {
  QImage image = opaqueWallpaper();
  paintBackground(image, QColor(0xC8, 0xBC, 0xD4), QColor(0xB4, 0xB8, 0xDA), QColor(0xA6, 0xC4, 0xCC));
  paintSoftLayer(image, 0, [](QPainter& painter) {
    paintGlow(painter, {160.0, 140.0}, 760.0, QColor(0xE8, 0xA8, 0x98), 0.80);
    paintGlow(painter, {1400.0, 240.0}, 800.0, QColor(0xA8, 0x98, 0xE8), 0.80);
    paintGlow(painter, {860.0, 1020.0}, 720.0, QColor(0x8C, 0xCC, 0xBC), 0.85);
  });
  const Wave first{{-100.0, 600.0}, {420.0, 440.0}, {1080.0, 920.0}, {1700.0, 540.0}};
  const Wave last{{-100.0, 940.0}, {560.0, 640.0}, {940.0, 1040.0}, {1700.0, 400.0}};
  // A lilac shadow under the ribbon lifts it off the background.
  paintSoftLayer(image, 44, [&](QPainter& painter) {
    painter.translate(0.0, 36.0);
    paintBand(painter, first, last, QColor(0xB4, 0xA0, 0xE8), QColor(0x98, 0xBC, 0xE8), 0.32);
  });
  paintSoftLayer(image, 24, [&](QPainter& painter) {
    paintBand(painter, first, last, QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0xFF), 0.70);
    paintBand(painter, first, last, QColor(0xFF, 0xC0, 0xD8), QColor(0xBC, 0xB0, 0xFF), 0.45);
  });
  // Few, pale threads: dense fine lines would shimmer when the picture is shown small, and dark
  // text has to read anywhere on top of them.
  paintSoftLayer(image, 1, [&](QPainter& painter) {
    paintThreads(painter, first, last, 14, QColor(0xE8, 0xA0, 0xC4), QColor(0xA0, 0x98, 0xF0), 0.32, 1.5);
    paintThreads(painter, first, first, 1, QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0xFF), 0.95, 2.4);
  });
  addDither(image);
  return image;
}

// Dark teal and green, calm rather than flashy: the ribbon falls gently to the right.
QImage paintLmWallpaper() {
  QImage image = opaqueWallpaper();
  paintBackground(image, QColor(0x06, 0x28, 0x2A), QColor(0x04, 0x1A, 0x1C), QColor(0x02, 0x0C, 0x0D));
  paintSoftLayer(image, 0, [](QPainter& painter) {
    paintGlow(painter, {1320.0, 860.0}, 860.0, QColor(0x0E, 0x7A, 0x6A), 0.55);
    paintGlow(painter, {240.0, 180.0}, 700.0, QColor(0x0C, 0x5A, 0x68), 0.45);
    paintGlow(painter, {780.0, 600.0}, 440.0, QColor(0x2A, 0xA0, 0x70), 0.20);
  });
  const Wave first{{-100.0, 380.0}, {520.0, 300.0}, {880.0, 860.0}, {1700.0, 780.0}};
  const Wave last{{-100.0, 620.0}, {460.0, 420.0}, {1000.0, 700.0}, {1700.0, 1020.0}};
  paintSoftLayer(image, 48, [&](QPainter& painter) {
    paintBand(painter, first, last, QColor(0x14, 0x90, 0x80), QColor(0x30, 0xB0, 0x70), 0.38);
  }, kAdd);
  const auto threads = [&](QPainter& painter) {
    paintThreads(painter, first, last, 48, QColor(0x50, 0xE8, 0xD0), QColor(0x9C, 0xF8, 0xA8), 0.24, 1.2);
  };
  paintSoftLayer(image, 12, threads, kAdd);
  paintSoftLayer(image, 1, threads, kAdd);
  const auto edge = [&](QPainter& painter) {
    paintThreads(painter, first, first, 1, QColor(0x90, 0xFF, 0xE8), QColor(0xC8, 0xFF, 0xC8), 0.6, 2.2);
  };
  paintSoftLayer(image, 14, edge, kAdd);
  paintSoftLayer(image, 1, edge, kAdd);
  paintVignette(image, 0.5);
  addDither(image);
  return image;
}

// Neutral slate for every other model: a quiet grey-blue with one soft silver sweep.
QImage paintOtherWallpaper() {
  QImage image = opaqueWallpaper();
  paintBackground(image, QColor(0x24, 0x2A, 0x36), QColor(0x18, 0x1C, 0x26), QColor(0x0D, 0x0F, 0x15));
  paintSoftLayer(image, 0, [](QPainter& painter) {
    paintGlow(painter, {1200.0, 240.0}, 780.0, QColor(0x4A, 0x5C, 0x7C), 0.45);
    paintGlow(painter, {280.0, 880.0}, 720.0, QColor(0x30, 0x3C, 0x54), 0.45);
  });
  const Wave first{{-100.0, 860.0}, {560.0, 520.0}, {1040.0, 860.0}, {1700.0, 360.0}};
  const Wave last{{-100.0, 640.0}, {600.0, 860.0}, {1100.0, 480.0}, {1700.0, 700.0}};
  paintSoftLayer(image, 46, [&](QPainter& painter) {
    paintBand(painter, first, last, QColor(0x50, 0x64, 0x88), QColor(0x70, 0x80, 0xA0), 0.35);
  }, kAdd);
  const auto threads = [&](QPainter& painter) {
    paintThreads(painter, first, last, 44, QColor(0x9C, 0xB0, 0xD0), QColor(0xD0, 0xDA, 0xEA), 0.16, 1.2);
  };
  paintSoftLayer(image, 12, threads, kAdd);
  paintSoftLayer(image, 1, threads, kAdd);
  const auto edge = [&](QPainter& painter) {
    paintThreads(painter, first, first, 1, QColor(0xC8, 0xD4, 0xE8), QColor(0xF0, 0xF4, 0xFA), 0.5, 2.0);
  };
  paintSoftLayer(image, 12, edge, kAdd);
  paintSoftLayer(image, 1, edge, kAdd);
  paintVignette(image, 0.45);
  addDither(image);
  return image;
}

// The desktop icon, the same picture as kelvane.exe's (scripts/make-runner-icon): Orravan's mark
// in white on a rounded square shading from the product's blue to its violet. Painted per size
// rather than scaled, so the small sizes stay crisp.
QImage paintAppIcon(int size) {
  constexpr qreal kCorner = 0.22;
  constexpr qreal kRingRadius = 0.27;
  constexpr qreal kRingStrokeShare = 0.11;
  constexpr qreal kGapDegrees = 62.0;
  const qreal side = size;
  QImage image = transparentImage(size, size);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  QLinearGradient shade(0.0, 0.0, side, side);
  shade.setColorAt(0.0, QColor(0x2A, 0x5C, 0xFF));
  shade.setColorAt(1.0, QColor(0xA0, 0x3C, 0xFF));
  painter.setPen(Qt::NoPen);
  painter.setBrush(shade);
  painter.drawRoundedRect(QRectF(0.0, 0.0, side, side), kCorner * side, kCorner * side);

  const qreal radius = kRingRadius * side;
  const QRectF ringBox(side / 2.0 - radius, side / 2.0 - radius, 2.0 * radius, 2.0 * radius);
  drawRingMark(painter, ringBox, kRingStrokeShare * side, kGapDegrees);
  return image;
}

struct Asset {
  const char* fileName;
  std::function<QImage()> paint;
  int quality;  // -1 keeps the format's default (lossless PNG)
};

}  // namespace
}  // namespace dravolin

int main(int argc, char** argv) {
  using namespace dravolin;
  if (argc == 4 && std::string_view(argv[1]) == "--icon") {
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "icon size must be 16 to 1024, not %s\n", argv[2]);
      return 2;
    }
    if (!paintAppIcon(size).save(QString::fromLocal8Bit(argv[3]), "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", argv[3]);
      return 1;
    }
    return 0;
  }
  // An option where the folder belongs is a mistake, not a folder to paint into.
  if (argc != 2 || argv[1][0] == '-') {
    const bool help = argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h");
    std::fprintf(help ? stdout : stderr, "usage: %s <output folder>\n       %s --icon <size> <file.png>\n", argv[0],
                 argv[0]);
    return help ? 0 : 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  const Asset assets[] = {
      {"monitor.png", paintMonitorFrame, -1},     {"OrravanLogo.png", paintLogo, -1},
      {"VX.JPG", paintVxWallpaper, kJpegQuality}, {"KR.JPG", paintKrWallpaper, kJpegQuality},
      {"LM.JPG", paintLmWallpaper, kJpegQuality}, {"Other.jpg", paintOtherWallpaper, kJpegQuality},
  };
  for (const Asset& asset : assets) {
    const QString path = folder.filePath(QString::fromLatin1(asset.fileName));
    QImage image = asset.paint();
    // JPEG has no alpha; the wallpapers are opaque, so dropping it loses nothing.
    if (asset.quality >= 0) {
      image = image.scaled(kStoredWallpaperWidth, kStoredWallpaperHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB32);
    }
    // The format comes from the name's extension; pass it explicitly for the upper-case ".JPG".
    const char* format = asset.quality >= 0 ? "JPEG" : "PNG";
    if (!image.save(path, format, asset.quality)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
