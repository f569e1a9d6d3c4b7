import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Dravolin

// The hotkeys page: why global shortcuts are missing where they are, then the actions in
// sections (the profiles' only when there are any), each row with its shortcut, whom it acts
// on and (brightness, contrast) its step.
Flickable {
    id: page
    objectName: "hotkeysPage"
    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    Component.onCompleted: hotkeys.refreshProfiles()

    ColumnLayout {
        id: column
        width: Math.min(page.width - 48, 880)
        x: (page.width - width) / 2
        y: 16
        spacing: 12

        Rectangle {
            objectName: "hotkeysUnavailable"
            visible: hotkeys.unavailableText !== ""
            Layout.fillWidth: true
            implicitHeight: notice.implicitHeight + 24
            radius: 12
            color: theme.colors.surfaceContainerHighest
            border.color: theme.colors.outlineVariant
            RowLayout {
                id: notice
                anchors.fill: parent
                anchors.margins: 12
                spacing: 12
                MaterialIcon { name: "keyboard_hide"; size: 24; color: theme.colors.error }
                AppText {
                    text: hotkeys.unavailableText
                    font.pixelSize: 14
                    color: theme.colors.onSurface
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
        }
        AppText {
            text: texts.hotkeysIntro
            font.pixelSize: 14
            color: theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Repeater {
            model: [
                { key: "levels", title: texts.hotkeysSectionLevels },
                { key: "inputs", title: texts.hotkeysSectionInputs },
                { key: "modes", title: texts.hotkeysSectionModes },
                { key: "profiles", title: texts.hotkeysSectionProfiles },
            ]
            delegate: SectionCard {
                id: section
                required property var modelData
                readonly property var rows: hotkeys.rows.filter((row) => row.section === section.modelData.key)
                title: modelData.title
                visible: rows.length > 0
                Layout.fillWidth: true
                Repeater {
                    model: section.rows
                    delegate: HotkeyRow {
                        required property var modelData
                        row: modelData
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
