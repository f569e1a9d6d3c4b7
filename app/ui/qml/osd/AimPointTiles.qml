import QtQuick
import Dravolin

// Aim points as tiles with the crosshair the monitor draws; "off" shows a blocked sign.
Flow {
    id: tiles
    objectName: "aimPointTiles"
    property var options
    property int value
    property int style
    signal chosen(int value)

    spacing: 8
    Repeater {
        model: tiles.options
        delegate: SelectorTile {
            id: tile
            required property var modelData
            readonly property bool drawn: modelData.value >= 1 && modelData.value <= 5
            objectName: "tile-" + modelData.value
            selected: modelData.value === tiles.value
            toolTip: modelData.label
            width: 56
            height: 56
            radius: 8
            onTapped: tiles.chosen(modelData.value)
            MaterialIcon {
                visible: tile.modelData.value === 0
                anchors.centerIn: parent
                name: "block"
                size: 22
                color: theme.colors.onSurfaceVariant
            }
            CrosshairGlyph {
                visible: tile.drawn
                anchors.centerIn: parent
                width: 32
                height: 32
                value: tile.modelData.value
                style: tiles.style
                color: tile.glyphColor
            }
            AppText {
                visible: tile.modelData.value !== 0 && !tile.drawn
                anchors.fill: parent
                anchors.margins: 4
                text: tile.modelData.name
                font.pixelSize: 11
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
