import QtQuick
import Dravolin

// Where the refresh-rate counter sits, as tiles showing it in that corner; "off" shows a
// blocked sign.
Flow {
    id: tiles
    objectName: "refreshCounterTiles"
    property var options
    property int value
    signal chosen(int value)

    spacing: 8
    Repeater {
        model: tiles.options
        delegate: SelectorTile {
            id: tile
            required property var modelData
            readonly property bool drawn: modelData.value >= 1 && modelData.value <= 4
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
            RefreshCounterGlyph {
                visible: tile.drawn
                anchors.centerIn: parent
                width: 40
                height: 26
                corner: tile.modelData.value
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
