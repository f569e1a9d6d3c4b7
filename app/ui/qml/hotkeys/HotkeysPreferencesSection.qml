import QtQuick
import QtQuick.Layouts
import Dravolin

// The preferences page's way to the hotkeys page.
SectionCard {
    title: texts.navHotkeys

    RowLayout {
        spacing: 16
        Layout.fillWidth: true
        MaterialIcon { name: "keyboard"; size: 24; color: theme.colors.onSurfaceVariant }
        AppText {
            text: texts.hotkeysIntro
            font.pixelSize: 13
            color: theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        OutlinedButton {
            objectName: "openHotkeys"
            icon: "keyboard"
            label: texts.hotkeysOpen
            onClicked: shell.openHotkeys()
        }
    }
}
