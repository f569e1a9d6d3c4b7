import QtQuick
import Dravolin

// The small number field beside a slider: digits only; Enter or leaving the field commits (a
// press outside it takes the focus away), Escape gives up the typing. The owner decides what it
// shows through `text`, and answers `edited` by setting `text` to what it accepts of the typing.
Rectangle {
    id: field
    property string text
    property int maxLength: 4
    signal edited(string typed)
    signal submitted()
    signal reverted()
    signal focusMoved(bool focused)
    function releaseFocus() { input.focus = false; }

    implicitWidth: 56
    implicitHeight: 28
    radius: 6
    color: "transparent"
    border.width: input.activeFocus ? 2 : 1
    border.color: input.activeFocus ? theme.colors.primary : theme.colors.outline
    onTextChanged: if (input.text !== text) input.text = text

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
        maximumLength: field.maxLength
        clip: true
        Component.onCompleted: text = field.text
        onTextEdited: {
            field.edited(text);
            if (text !== field.text) text = field.text;
        }
        onAccepted: field.submitted()
        Keys.onEscapePressed: field.reverted()
        onActiveFocusChanged: field.focusMoved(activeFocus)
    }
}
