// The interface tests run offscreen unless a display platform is asked for.
#include <gtest/gtest.h>

#include <QQuickStyle>

#include "ui/gui_application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  dravolin::GuiApplication application(argc, argv);
  QQuickStyle::setStyle("Basic");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
