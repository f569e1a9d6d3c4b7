import QtQuick
import QtQuick.Layouts
import Dravolin

// Whether minimizing sends the window to the notification area. Where the desktop has none,
// the switch is off and dead, and the row says why.
SectionCard {
    title: texts.preferencesSystemTrayTitle

    RowLayout {
        spacing: 16
        Layout.fillWidth: true
        MaterialIcon { name: "inbox"; size: 24; color: theme.colors.onSurfaceVariant }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            AppText {
                text: texts.preferencesMinimizeToTray
                font.pixelSize: 15
                Layout.fillWidth: true
            }
            AppText {
                text: preferences.trayAvailable ? texts.preferencesMinimizeToTrayDesc : texts.preferencesTrayUnavailable
                font.pixelSize: 13
                color: theme.colors.onSurfaceVariant
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
        ToggleSwitch {
            objectName: "minimizeToTraySwitch"
            checked: preferences.minimizeToTray
            enabled: preferences.trayAvailable
            onToggled: (value) => preferences.setMinimizeToTray(value)
        }
    }
}
