#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "ui/osd/glyphs/connector_glyph.h"
#include "ui/osd/glyphs/crosshair_glyph.h"
#include "ui/osd/glyphs/refresh_counter_glyph.h"

namespace dravolin {
namespace {

// A glyph painted straight into an image (no window needed), with `margin` logical pixels of
// room around the item so ink outside it shows, at the given device pixel ratio.
class Rendering {
 public:
  Rendering(GlyphItem& glyph, qreal ratio = 1, qreal margin = 0)
      : ratio_(ratio), margin_(margin),
        image_(((glyph.size() + QSizeF(2 * margin, 2 * margin)) * ratio).toSize(),
               QImage::Format_ARGB32_Premultiplied) {
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::transparent);
    QPainter painter(&image_);
    painter.translate(margin, margin);
    glyph.paint(&painter);
  }

  // Ink in a rectangle of item coordinates.
  [[nodiscard]] bool inkIn(const QRectF& area) const { return inkCount(area) > 0; }
  [[nodiscard]] int inkCount(const QRectF& area) const {
    const QRect pixels = devicePixels(area);
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
      for (int x = pixels.left(); x <= pixels.right(); ++x) {
        if (qAlpha(image_.pixel(x, y)) > 24) ++count;
      }
    }
    return count;
  }
  [[nodiscard]] bool blank() const { return inkCount(QRectF(-margin_, -margin_, width(), height())) == 0; }
  // The smallest rectangle of item coordinates holding all ink.
  [[nodiscard]] QRectF inkBounds() const {
    QRect bounds;
    for (int y = 0; y < image_.height(); ++y) {
      for (int x = 0; x < image_.width(); ++x) {
        if (qAlpha(image_.pixel(x, y)) > 24) bounds |= QRect(x, y, 1, 1);
      }
    }
    return QRectF(QPointF(bounds.topLeft()) / ratio_ - QPointF(margin_, margin_), QSizeF(bounds.size()) / ratio_);
  }
  [[nodiscard]] const QImage& image() const { return image_; }

 private:
  [[nodiscard]] qreal width() const { return image_.width() / ratio_; }
  [[nodiscard]] qreal height() const { return image_.height() / ratio_; }
  [[nodiscard]] QRect devicePixels(const QRectF& area) const {
    const QRectF shifted = area.translated(margin_, margin_);
    return QRect(QPoint(static_cast<int>(std::floor(shifted.left() * ratio_)),
                        static_cast<int>(std::floor(shifted.top() * ratio_))),
                 QPoint(static_cast<int>(std::ceil(shifted.right() * ratio_)) - 1,
                        static_cast<int>(std::ceil(shifted.bottom() * ratio_)) - 1))
        .intersected(image_.rect());
  }

  qreal ratio_;
  qreal margin_;
  QImage image_;
};

std::unique_ptr<CrosshairGlyph> crosshair(int value, CrosshairGlyph::Style style) {
  auto glyph = std::make_unique<CrosshairGlyph>();
  glyph->setSize(QSizeF(32, 32));
  glyph->setValue(value);
  glyph->setStyle(style);
  return glyph;
}

std::unique_ptr<ConnectorGlyph> connector(const char* label) {
  auto glyph = std::make_unique<ConnectorGlyph>();
  glyph->setSize(QSizeF(40, 24));
  glyph->setLabel(label);
  return glyph;
}

std::unique_ptr<RefreshCounterGlyph> counter(int corner) {
  auto glyph = std::make_unique<RefreshCounterGlyph>();
  glyph->setSize(QSizeF(40, 26));
  glyph->setCorner(corner);
  return glyph;
}

// A small square of item coordinates around a point.
QRectF around(qreal x, qreal y, qreal half = 1.5) { return {x - half, y - half, 2 * half, 2 * half}; }

using Style = CrosshairGlyph::Style;

TEST(GlyphsTest, Set1OneHasNoUpperArm) {
  const Rendering drawn(*crosshair(1, Style::Set1));
  // Arms run from 0.3r to 0.78r (r = 16): probe at 0.55r off the centre.
  EXPECT_TRUE(drawn.inkIn(around(16 - 8.8, 16)));
  EXPECT_TRUE(drawn.inkIn(around(16 + 8.8, 16)));
  EXPECT_TRUE(drawn.inkIn(around(16, 16 + 8.8)));
  EXPECT_FALSE(drawn.inkIn(QRectF(12, 0, 8, 12)));
}

TEST(GlyphsTest, Set2FiveIsADiagonalCrossWithNothingOnTheAxes) {
  const Rendering drawn(*crosshair(5, Style::Set2));
  const qreal along = 0.6 * 16 / std::sqrt(2.0);  // halfway along an arm, per axis
  for (const qreal sx : {-1.0, 1.0}) {
    for (const qreal sy : {-1.0, 1.0}) EXPECT_TRUE(drawn.inkIn(around(16 + sx * along, 16 + sy * along)));
  }
  for (const QPointF midRadius : {QPointF(8, 16), QPointF(24, 16), QPointF(16, 8), QPointF(16, 24)}) {
    EXPECT_FALSE(drawn.inkIn(around(midRadius.x(), midRadius.y(), 2))) << midRadius.x() << "," << midRadius.y();
  }
  EXPECT_TRUE(drawn.inkIn(around(16, 16, 0.5)));  // the dot
}

TEST(GlyphsTest, CrosshairsOutsideOneToFiveDrawNothingAndTheFamiliesDiffer) {
  for (const auto style : {Style::Set1, Style::Set2}) {
    for (const int value : {0, 6, -1}) {
      EXPECT_TRUE(Rendering(*crosshair(value, style)).blank()) << value;
    }
  }
  for (int value = 1; value <= 5; ++value) {
    const QImage set1 = Rendering(*crosshair(value, Style::Set1)).image();
    const QImage set2 = Rendering(*crosshair(value, Style::Set2)).image();
    EXPECT_NE(set1, set2) << value;
  }
}

TEST(GlyphsTest, CounterTextSitsInTheRequestedCorner) {
  // Inside the frame, split at the centre: left top, right top, left bottom, right bottom.
  const std::vector<QRectF> quadrants = {{3, 3, 17, 10}, {20, 3, 17, 10}, {3, 13, 17, 10}, {20, 13, 17, 10}};
  for (int corner = 1; corner <= 4; ++corner) {
    const Rendering drawn(*counter(corner));
    const auto index = static_cast<std::size_t>(corner - 1);
    EXPECT_GT(drawn.inkCount(quadrants[index]), 20) << corner;
    EXPECT_FALSE(drawn.inkIn(quadrants[3 - index])) << corner;  // the opposite corner
    EXPECT_TRUE(drawn.inkIn(QRectF(0, 12, 1.5, 2))) << corner;  // the frame's left side
  }
  EXPECT_TRUE(Rendering(*counter(0)).blank());
  EXPECT_TRUE(Rendering(*counter(5)).blank());
}

TEST(GlyphsTest, ConnectorsFollowTheirLabelsAndLookDifferent) {
  const std::vector<std::pair<const char*, ConnectorGlyph::Connector>> labels = {
      {"HDMI-2", ConnectorGlyph::Connector::Hdmi},
      {"USB-C", ConnectorGlyph::Connector::TypeC},
      {"DisplayPort-1", ConnectorGlyph::Connector::DisplayPort},
      {"VGA", ConnectorGlyph::Connector::Generic},
  };
  std::vector<QImage> drawings;
  for (const auto& [label, expected] : labels) {
    const auto glyph = connector(label);
    EXPECT_EQ(glyph->connector(), expected) << label;
    drawings.push_back(Rendering(*glyph).image());
  }
  for (std::size_t a = 0; a < drawings.size(); ++a) {
    for (std::size_t b = a + 1; b < drawings.size(); ++b) EXPECT_NE(drawings[a], drawings[b]) << a << " vs " << b;
  }
  // HDMI's bar is filled, not outlined: its middle is inked.
  EXPECT_TRUE(Rendering(*connector("HDMI")).inkIn(around(20, 10.7, 0.5)));
}

// Every drawing stays inside its item and scales with the device pixel ratio rather than
// drawing in device pixels.
TEST(GlyphsTest, DrawingsStayInsideTheItemAtOneAndTwoTimes) {
  std::vector<std::function<std::unique_ptr<GlyphItem>()>> glyphs;
  for (const auto style : {Style::Set1, Style::Set2}) {
    for (int value = 1; value <= 5; ++value) glyphs.emplace_back([=] { return crosshair(value, style); });
  }
  for (const char* label : {"HDMI", "DP", "Type-C", "VGA"}) glyphs.emplace_back([=] { return connector(label); });
  for (int corner = 1; corner <= 4; ++corner) glyphs.emplace_back([=] { return counter(corner); });

  for (const auto& make : glyphs) {
    const auto glyph = make();
    const QRectF item(QPointF(0, 0), glyph->size());
    const QRectF single = Rendering(*glyph, 1, 4).inkBounds();
    const QRectF doubled = Rendering(*glyph, 2, 4).inkBounds();
    ASSERT_FALSE(single.isEmpty());
    EXPECT_TRUE(item.contains(single)) << glyph->metaObject()->className();
    EXPECT_TRUE(item.contains(doubled)) << glyph->metaObject()->className();
    // The same drawing, finer: its bounds agree to within a pixel.
    EXPECT_NEAR(doubled.left(), single.left(), 1.0);
    EXPECT_NEAR(doubled.right(), single.right(), 1.0);
    EXPECT_NEAR(doubled.top(), single.top(), 1.0);
    EXPECT_NEAR(doubled.bottom(), single.bottom(), 1.0);
  }
}

}  // namespace
}  // namespace dravolin
