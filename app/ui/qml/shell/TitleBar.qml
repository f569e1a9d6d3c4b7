import QtQuick
import QtQuick.Layouts
import Dravolin

// The window's own 40-pixel title bar, always in the dark scheme of the seed colour: logo and
// title on a drag area, then hotkeys, preferences, minimize, maximize/restore and close.
Rectangle {
    id: bar
    implicitHeight: 40
    color: theme.titleBar.surface

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            WindowDragArea { anchors.fill: parent }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                spacing: 10
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    source: "qrc:/assets/image/OrravanLogo.png"
                    height: 12.5
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    mipmap: true
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: texts.appTitle
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: theme.titleBar.onSurface
                }
            }
        }
        TitleBarButton {
            objectName: "hotkeysButton"
            icon: "keyboard"
            tooltip: texts.navHotkeys
            onActivated: shell.openHotkeys()
        }
        TitleBarButton {
            objectName: "preferencesButton"
            icon: "settings"
            tooltip: texts.navPreferences
            onActivated: shell.openPreferences()
        }
        TitleBarButton {
            objectName: "minimizeButton"
            icon: "horizontal_rule"
            tooltip: texts.windowMinimize
            onActivated: shell.minimize()
        }
        TitleBarButton {
            objectName: "maximizeButton"
            icon: shell.maximized ? "filter_none" : "crop_square"
            tooltip: shell.maximized ? texts.windowRestore : texts.windowMaximize
            onActivated: shell.toggleMaximize()
        }
        TitleBarButton {
            objectName: "closeButton"
            icon: "close"
            tooltip: texts.windowClose
            isClose: true
            onActivated: shell.close()
        }
    }
}
