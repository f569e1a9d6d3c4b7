#pragma once

// The application object. Qt's tray icon lives in Qt Widgets and needs a QApplication; Windows
// has a tray icon of its own (platform/windows), so there the application, and the Qt it is
// built with, do without Qt Widgets.
#if defined(_WIN32)
#include <QGuiApplication>
namespace dravolin {
using GuiApplication = QGuiApplication;
}
#else
#include <QApplication>
namespace dravolin {
using GuiApplication = QApplication;
}
#endif
