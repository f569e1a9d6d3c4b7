import QtQuick
import Dravolin

// Up to five choices as compact chips that wrap; the chip of the current value is selected.
Flow {
    id: chips
    objectName: "segmentedOptions"
    property var options
    property int value
    signal chosen(int value)

    spacing: 6
    Repeater {
        model: chips.options
        delegate: Rectangle {
            id: chip
            required property var modelData
            readonly property bool selected: modelData.value === chips.value
            objectName: "chip-" + modelData.value
            width: label.implicitWidth + 24
            height: 30
            radius: 8
            color: selected ? theme.colors.secondaryContainer
                            : chipHover.hovered ? theme.alpha(theme.colors.onSurface, 0.08) : "transparent"
            border.width: selected ? 0 : 1
            border.color: theme.colors.outlineVariant
            AppText {
                id: label
                anchors.centerIn: parent
                text: chip.modelData.label
                font.pixelSize: 12
                font.weight: chip.selected ? Font.DemiBold : Font.Normal
                color: chip.selected ? theme.colors.onSecondaryContainer : theme.colors.onSurfaceVariant
            }
            HoverHandler { id: chipHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: if (!chip.selected) chips.chosen(chip.modelData.value) }
        }
    }
}
