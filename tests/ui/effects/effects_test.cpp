// The interface's own effects drawn for real: under Xvfb with OpenGL, since the offscreen
// platform's software renderer skips ShaderEffect items. Each case draws one effect over a
// plain background and reads pixels of the frame.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <memory>

namespace {

// The effects are resolved from their folder in the application's QML module.
const QUrl kEffectsFolder("qrc:/qt/qml/Dravolin/qml/components/effects/Scene.qml");

class EffectsTest : public ::testing::Test {
 protected:
  // Draws `body` (QML items, effects referred to by name) inside a 300 x 200 window of `background`.
  QImage render(const QByteArray& body, const char* background = "white") {
    QQmlComponent component(&engine_);
    component.setData("import QtQuick\nRectangle { width: 300; height: 200; color: \"" + QByteArray(background) +
                          "\"\n" + body + "\n}\n",
                      kEffectsFolder);
    root_.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!root_) {
      ADD_FAILURE() << component.errorString().toStdString();
      return {};
    }
    window_ = std::make_unique<QQuickWindow>();
    window_->resize(300, 200);
    root_->setParentItem(window_->contentItem());
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    EXPECT_EQ(window_->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL)
        << "run under an X server: the software renderer draws no effects";
    // The passes render into their textures over the first frames.
    QTest::qWait(300);
    return window_->grabWindow();
  }

  QQmlEngine engine_;
  std::unique_ptr<QQuickItem> root_;
  std::unique_ptr<QQuickWindow> window_;
};

int grey(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)); }

TEST_F(EffectsTest, SoftShadowIsFullInsideFadesAcrossTheEdgeAndEndsAtItsReach) {
  // A 100 x 60 shape at (100, 70), corners 10, blur 24: it reaches 34 past the edges.
  const auto image = render(R"(SoftShadow { x: 100; y: 70; width: 100; height: 60; radius: 10; blur: 24; color: "black" })");
  ASSERT_FALSE(image.isNull());
  EXPECT_LE(grey(image, 150, 100), 2);                   // the middle: full strength
  EXPECT_EQ(grey(image, 150, 70 - 35), 255);             // past its reach above
  EXPECT_EQ(grey(image, 100 - 35, 100), 255);            // and to the left
  int previous = grey(image, 150, 100);
  for (int y = 101; y < 70 + 60 + 35; ++y) {             // lightening steadily downwards
    EXPECT_GE(grey(image, 150, y), previous) << "y " << y;
    previous = grey(image, 150, y);
  }
  const int edge = grey(image, 150, 130);
  EXPECT_GT(edge, 60);
  EXPECT_LT(edge, 200);
  EXPECT_NEAR(grey(image, 150, 130 + 12), 225, 8);       // the fade's shape, 12 pixels out
  EXPECT_GE(grey(image, 150, 130 + 33), 253);            // gone by the item's edge: no seam
  // Corners are rounded: at the same distance out, the diagonal is lighter than straight out.
  EXPECT_GT(grey(image, 200 + 10, 130 + 10), grey(image, 150, 130 + 10));
}

TEST_F(EffectsTest, SoftBlurSpreadsAnEdgeSymmetricallyWithinItsSigmasAndCutsItsCorners) {
  // A white left half and a black right half, blurred by sigma 12 and cut to corners of 20.
  const auto image = render(R"(
    Item { id: halves; width: 300; height: 200
           Rectangle { width: 150; height: 200; color: "white" } Rectangle { x: 150; width: 150; height: 200; color: "black" } }
    ShaderEffectSource { id: step; anchors.fill: parent; sourceItem: halves; hideSource: true; visible: false }
    SoftBlur { anchors.fill: parent; source: step; sigma: 12; cornerRadius: 20 })", "blue");
  ASSERT_FALSE(image.isNull());
  const int middle = 100;
  EXPECT_NEAR(grey(image, 149, middle) + grey(image, 150, middle), 255, 16);  // half way at the edge
  EXPECT_GT(grey(image, 140, middle), 160);
  EXPECT_LT(grey(image, 160, middle), 95);
  EXPECT_GE(grey(image, 100, middle), 250);                                  // 4 sigma off: untouched
  EXPECT_LE(grey(image, 200, middle), 5);
  for (int x = 101; x < 200; ++x) EXPECT_LE(grey(image, x, middle), grey(image, x - 1, middle)) << "x " << x;
  // The image's own edges repeat rather than darken, and the corners show the background.
  EXPECT_GE(grey(image, 0, middle), 250);
  EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(298, 198), qRgb(0, 0, 255));
}

TEST_F(EffectsTest, SoftBlurWithATransparentBorderGlowsPastTheItemInItsTint) {
  // A white square blurred beyond its item and tinted fully red, over black.
  const auto image = render(R"(
    Rectangle { id: white; x: 120; y: 70; width: 60; height: 60 }
    ShaderEffectSource { id: square; x: 120; y: 70; width: 60; height: 60; sourceItem: white; hideSource: true; visible: false }
    SoftBlur { x: 120; y: 70; width: 60; height: 60; source: square; sigma: 12; transparentBorder: true; tint: "red" })",
                            "black");
  ASSERT_FALSE(image.isNull());
  const QColor centre = image.pixelColor(150, 100);
  EXPECT_GT(centre.red(), 200);
  EXPECT_LT(centre.green(), 5);
  EXPECT_NEAR(centre.blue(), 0, 5);
  const QColor outside = image.pixelColor(120 - 10, 100);  // 10 pixels left of the item
  EXPECT_GT(outside.red(), 20);
  EXPECT_LT(outside.red(), centre.red());
  EXPECT_LE(image.pixelColor(120 - 60, 100).red(), 2);     // past 3 of the halo's sigmas
}

TEST_F(EffectsTest, TintReplacesItsShareOfTheColourAndKeepsTheSourcesAlpha) {
  // White through a 20 % black tint reads as 0xCC; the transparent half stays the background.
  const auto image = render(R"(
    Item { id: halfWhite; width: 300; height: 200; Rectangle { width: 150; height: 200 } }
    ShaderEffectSource { id: picture; anchors.fill: parent; sourceItem: halfWhite; hideSource: true; visible: false }
    Tint { anchors.fill: parent; source: picture; color: Qt.rgba(0, 0, 0, 0.2) })", "blue");
  ASSERT_FALSE(image.isNull());
  EXPECT_NEAR(grey(image, 75, 100), 0xCC, 1);
  EXPECT_EQ(image.pixel(225, 100), qRgb(0, 0, 255));
}

TEST_F(EffectsTest, RoundedMaskCutsTheLayerToItsCornersOnly) {
  const auto image = render(R"(
    Rectangle { x: 50; y: 50; width: 200; height: 100; color: "white"
                layer.enabled: true; layer.effect: RoundedMask { cornerRadius: 30 } })", "blue");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixel(51, 51), qRgb(0, 0, 255));     // the corner is cut
  EXPECT_EQ(image.pixel(248, 148), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(51, 100), qRgb(255, 255, 255));  // the straight edges are not
  EXPECT_EQ(image.pixel(150, 51), qRgb(255, 255, 255));
}

TEST_F(EffectsTest, TextShadowLiesUnderTheSourceMovedByItsOffset) {
  // A white 40 x 40 square with a black shadow 6 pixels down, over grey.
  const auto image = render(R"(
    TextShadow { anchors.fill: content; source: content; color: "black"; sigma: 2; verticalOffset: 6 }
    Item { id: content; x: 100; y: 50; width: 100; height: 100; layer.enabled: true
           Rectangle { x: 30; y: 30; width: 40; height: 40 } })", "grey");
  ASSERT_FALSE(image.isNull());
  const int background = grey(image, 20, 20);
  EXPECT_EQ(grey(image, 150, 100), 255);                 // the source on top of its shadow
  // The square spans y 80 to 120, its shadow 86 to 126 before the blur.
  EXPECT_LT(grey(image, 150, 123), background - 60);     // below the square: the shadow
  EXPECT_EQ(grey(image, 150, 72), background);           // above it, past the blur: nothing
  EXPECT_LT(grey(image, 150, 123), grey(image, 150, 77));  // the shadow went down
}

}  // namespace

// Generated with the application's QML module; calling it also keeps the library, and with it
// the module's resources, linked in.
void qml_register_types_Dravolin();

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  qml_register_types_Dravolin();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
