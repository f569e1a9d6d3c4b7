import QtQuick
import Dravolin

// An action setting: one tonal button per choice, wrapping.
Flow {
    id: actions
    objectName: "writeOnlyActions"
    property var options
    signal pressed(int value)

    spacing: 6
    Repeater {
        model: actions.options
        delegate: Rectangle {
            id: button
            required property var modelData
            objectName: "action-" + modelData.value
            width: label.implicitWidth + 32
            height: 32
            radius: 16
            color: buttonHover.hovered ? Qt.darker(theme.colors.secondaryContainer, 1.05) : theme.colors.secondaryContainer
            AppText {
                id: label
                anchors.centerIn: parent
                text: button.modelData.label
                font.pixelSize: 12
                font.weight: Font.Medium
                color: theme.colors.onSecondaryContainer
            }
            HoverHandler { id: buttonHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: actions.pressed(button.modelData.value) }
        }
    }
}
