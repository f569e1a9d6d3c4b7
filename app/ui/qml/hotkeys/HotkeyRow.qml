import QtQuick
import QtQuick.Layouts
import Dravolin

// One action of the hotkeys page: its name, whom it acts on, its step, and the shortcut
// button, which records the next combination pressed while it has the focus (Esc cancels).
// What went wrong shows under the row: a combination another hotkey has or that needs a
// modifier, or one the system or another application holds.
ColumnLayout {
    id: hotkeyRow
    property var row
    readonly property bool recording: row.recording
    objectName: "hotkey-" + row.id
    spacing: 4

    RowLayout {
        spacing: 12
        Layout.fillWidth: true
        AppText {
            text: hotkeyRow.row.title
            font.pixelSize: 15
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        // Whom it acts on.
        Rectangle {
            objectName: "target"
            Layout.preferredWidth: 240
            implicitHeight: 32
            radius: 8
            color: targetHover.hovered ? theme.alpha(theme.colors.onSurface, 0.08) : "transparent"
            border.color: theme.colors.outline
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 6
                spacing: 2
                AppText {
                    id: targetText
                    text: hotkeys.targets[hotkeyRow.row.target].label
                    font.pixelSize: 13
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                MaterialIcon { name: "arrow_drop_down"; size: 20; color: theme.colors.onSurfaceVariant }
            }
            HoverHandler { id: targetHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: targetMenu.open() }
            MenuPopup {
                id: targetMenu
                width: 260
                itemObjectNamePrefix: "targetOption-"
                items: hotkeys.targets.map((target) => ({ key: String(target.key), label: target.label }))
                onChosen: (key) => hotkeys.setTarget(hotkeyRow.row.id, Number(key))
            }
        }
        // The step of brightness and contrast; the other rows keep its room, so the columns line up.
        RowLayout {
            opacity: hotkeyRow.row.step > 0 ? 1 : 0
            enabled: opacity > 0
            spacing: 4
            AppText {
                text: texts.hotkeysStep
                font.pixelSize: 13
                color: theme.colors.onSurfaceVariant
            }
            StepIconButton {
                objectName: "stepDown"
                icon: "remove"
                enabled: hotkeyRow.row.step > 1
                onTapped: hotkeys.setStep(hotkeyRow.row.id, hotkeyRow.row.step - 1)
            }
            AppText {
                objectName: "step"
                text: String(hotkeyRow.row.step)
                font.pixelSize: 13
                horizontalAlignment: Text.AlignHCenter
                Layout.preferredWidth: 24
            }
            StepIconButton {
                objectName: "stepUp"
                icon: "add"
                enabled: hotkeyRow.row.step < 50
                onTapped: hotkeys.setStep(hotkeyRow.row.id, hotkeyRow.row.step + 1)
            }
        }
        Rectangle {
            id: recorder
            objectName: "shortcut"
            implicitWidth: 180
            implicitHeight: 32
            radius: 8
            color: hotkeyRow.recording ? theme.alpha(theme.colors.primary, 0.12)
                 : recorderHover.hovered ? theme.alpha(theme.colors.onSurface, 0.08) : theme.colors.surfaceContainerHighest
            border.color: hotkeyRow.recording ? theme.colors.primary : theme.colors.outlineVariant
            border.width: hotkeyRow.recording ? 2 : 1
            focus: hotkeyRow.recording
            onActiveFocusChanged: if (!activeFocus && hotkeyRow.recording) hotkeys.cancelRecording()
            onFocusChanged: if (focus) forceActiveFocus()
            Keys.onPressed: (event) => {
                if (!hotkeyRow.recording) return;
                hotkeys.recordKey(event.key, event.modifiers);
                event.accepted = true;
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 6
                MaterialIcon {
                    name: "keyboard"
                    size: 16
                    color: hotkeyRow.recording ? theme.colors.primary : theme.colors.onSurfaceVariant
                }
                AppText {
                    objectName: "shortcutText"
                    text: hotkeyRow.recording ? texts.hotkeysPressKeys
                        : hotkeyRow.row.shortcut !== "" ? hotkeyRow.row.shortcut : texts.hotkeysNotSet
                    font.pixelSize: 13
                    font.weight: hotkeyRow.row.shortcut !== "" && !hotkeyRow.recording ? Font.DemiBold : Font.Normal
                    color: hotkeyRow.row.shortcut === "" || hotkeyRow.recording ? theme.colors.onSurfaceVariant
                                                                               : theme.colors.onSurface
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
            }
            HoverHandler { id: recorderHover; cursorShape: Qt.PointingHandCursor }
            TapHandler {
                onTapped: {
                    hotkeys.startRecording(hotkeyRow.row.id);
                    recorder.forceActiveFocus();
                }
            }
        }
        Rectangle {
            objectName: "clear"
            opacity: hotkeyRow.row.shortcut !== "" ? 1 : 0
            enabled: opacity > 0
            implicitWidth: 32
            implicitHeight: 32
            radius: 16
            color: clearHover.hovered ? theme.alpha(theme.colors.onSurface, 0.08) : "transparent"
            MaterialIcon { anchors.centerIn: parent; name: "backspace"; size: 18; color: theme.colors.onSurfaceVariant }
            HoverHandler { id: clearHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: hotkeys.clear(hotkeyRow.row.id) }
            DelayedToolTip { text: texts.hotkeysClear; shown: clearHover.hovered; delay: 500 }
        }
    }
    AppText {
        objectName: "hotkeyProblem"
        readonly property string problem: hotkeyRow.recording ? hotkeys.problemText : hotkeyRow.row.statusText
        visible: problem !== ""
        text: problem
        font.pixelSize: 12
        color: theme.colors.error
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
