import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A Material 3 confirmation dialog: title, message, Cancel and Confirm. It takes the keyboard
// as it opens, with the focus on Confirm: Enter presses the focused button, Tab moves between
// the two, Escape cancels.
Popup {
    id: dialog
    property string title
    property string message
    signal confirmed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 400
    modal: true
    dim: true
    padding: 24
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    focus: true
    onOpened: confirmButton.forceActiveFocus()

    Overlay.modal: Rectangle { color: theme.alpha(theme.colors.scrim, 0.32) }
    background: Rectangle {
        radius: 28
        color: theme.colors.surfaceContainerHigh
    }
    contentItem: ColumnLayout {
        spacing: 16
        AppText {
            text: dialog.title
            font.pixelSize: 24
            Layout.fillWidth: true
        }
        AppText {
            text: dialog.message
            font.pixelSize: 14
            color: theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            spacing: 8
            TextButton {
                objectName: "cancelButton"
                label: texts.commonCancel
                onClicked: dialog.close()
            }
            FilledButton {
                id: confirmButton
                objectName: "confirmButton"
                label: texts.commonConfirm
                onClicked: {
                    dialog.close();
                    dialog.confirmed();
                }
            }
        }
    }
}
