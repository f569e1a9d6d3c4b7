import QtQuick
import Dravolin

// The 56 × 28 number field of a slider row: digits only; Enter or leaving the field commits.
Rectangle {
    id: field
    property var row

    implicitWidth: 56
    implicitHeight: 28
    radius: 6
    color: "transparent"
    border.width: input.activeFocus ? 2 : 1
    border.color: input.activeFocus ? theme.colors.primary : theme.colors.outline

    TextInput {
        id: input
        objectName: "numberInput"
        anchors.fill: parent
        anchors.margins: 4
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        font.family: l10n.fontFamily
        font.pixelSize: 13
        color: theme.colors.onSurface
        selectionColor: theme.colors.primary
        selectedTextColor: theme.colors.onPrimary
        inputMethodHints: Qt.ImhDigitsOnly
        maximumLength: field.row.maxLength
        text: field.row.text
        clip: true
        onTextEdited: {
            field.row.edit(text);
            if (text !== field.row.text) text = field.row.text;
        }
        onAccepted: field.row.submit()
        onActiveFocusChanged: field.row.setFocused(activeFocus)
        Connections {
            target: field.row
            function onChanged() { if (input.text !== field.row.text) input.text = field.row.text; }
            function onRebound() { input.focus = false; }
        }
    }
}
