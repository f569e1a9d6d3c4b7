// Shows Main.qml, waits for its first frame, reads the frame back and checks that it was drawn
// with OpenGL and that the plain rectangle, the shader effect and the background have their
// colours. Exit 0 when they do. It prints where its window is on the screen, so that the screen
// can be checked too.
// Usage: qt_smoke [PNG]  (the frame is saved there too)
#include <QGuiApplication>
#include <QImage>
#include <QQuickView>
#include <QTimer>
#include <QSGRendererInterface>

#include <cstdio>
#include <cstdlib>

namespace {

bool near(QColor actual, QColor expected) {
  return std::abs(actual.red() - expected.red()) <= 8 && std::abs(actual.green() - expected.green()) <= 8 &&
         std::abs(actual.blue() - expected.blue()) <= 8;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  const QString png = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

  QQuickView view;
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.setSource(QUrl(QStringLiteral("qrc:/Main.qml")));
  if (view.status() != QQuickView::Ready) {
    for (const auto& error : view.errors()) std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
    return 2;
  }
  view.show();

  int result = 3;
  QObject::connect(&view, &QQuickWindow::frameSwapped, &application, [&] {
    static bool done = false;
    if (done) return;
    done = true;
    // A little later, so that the window is on the screen and the frame is settled.
    QTimer::singleShot(500, &application, [&] {
      const QImage frame = view.grabWindow().scaled(view.size());
      if (!png.isEmpty()) frame.save(png);
      const bool openGl = view.rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL;
      const QPoint origin = view.mapToGlobal(QPoint(0, 0));
      std::printf("graphics API %s, frame %dx%d, window at %d %d\n", openGl ? "OpenGL" : "other", frame.width(),
                  frame.height(), origin.x(), origin.y());
      struct Probe {
        const char* what;
        QPoint at;
        QColor expected;
      };
      const Probe probes[] = {
          {"background", {310, 10}, QColor(0x20, 0x28, 0x30)},
          {"rectangle", {80, 60}, QColor(0xe0, 0x40, 0x30)},
          {"shader effect", {240, 60}, QColor(0x30, 0xc0, 0x50)},
      };
      result = openGl ? 0 : 1;
      for (const Probe& probe : probes) {
        const QColor actual = frame.pixelColor(probe.at);
        const bool ok = near(actual, probe.expected);
        std::printf("%s %s: %s, expected %s\n", ok ? "ok" : "WRONG", probe.what, qPrintable(actual.name()),
                    qPrintable(probe.expected.name()));
        if (!ok) result = 1;
      }
      std::fflush(stdout);
      // The window stays a moment longer, so that the X side can be looked at too.
      QTimer::singleShot(1500, &application, &QGuiApplication::quit);
    });
  });
  // Nothing rendered within a minute is a failure too.
  QTimer::singleShot(60000, &application, [&] {
    std::fprintf(stderr, "no frame within 60 s\n");
    application.quit();
  });
  application.exec();
  return result;
}
