import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Dravolin

// Theme mode and colour, language, tray behaviour, the way to the hotkeys, and the reset: each change applies and is
// saved at once.
Flickable {
    id: page
    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        width: Math.min(page.width - 48, 880)
        x: (page.width - width) / 2
        y: 16
        spacing: 12

        OutlinedButton {
            objectName: "resetButton"
            Layout.alignment: Qt.AlignRight
            icon: "restore"
            label: texts.preferencesResetDefaults
            onClicked: confirmReset.open()
        }
        ThemeSection { Layout.fillWidth: true }
        LanguageSection { Layout.fillWidth: true }
        TraySection { Layout.fillWidth: true }
        HotkeysPreferencesSection { Layout.fillWidth: true }
    }

    ConfirmDialog {
        id: confirmReset
        objectName: "confirmReset"
        title: texts.preferencesResetDefaults
        message: texts.preferencesResetDefaultsConfirm
        onConfirmed: preferences.resetToDefaults()
    }
}
