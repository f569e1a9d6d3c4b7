import QtQuick
import QtQuick.Layouts
import Dravolin

// Inputs as tiles: the connector's shape above the input's name as the monitor labels it.
Flow {
    id: tiles
    objectName: "inputSourceTiles"
    property var options
    property int value
    signal chosen(int value)

    spacing: 8
    Repeater {
        model: tiles.options
        delegate: SelectorTile {
            id: tile
            required property var modelData
            objectName: "tile-" + modelData.value
            selected: modelData.value === tiles.value
            width: 94
            height: column.implicitHeight + 16
            radius: 10
            onTapped: tiles.chosen(modelData.value)
            ColumnLayout {
                id: column
                anchors.fill: parent
                anchors.margins: 8
                spacing: 4
                ConnectorGlyph {
                    label: tile.modelData.name
                    color: tile.glyphColor
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 24
                    Layout.alignment: Qt.AlignHCenter
                }
                AppText {
                    text: tile.modelData.name
                    font.pixelSize: 11
                    font.weight: tile.selected ? Font.Bold : Font.Medium
                    color: tile.selected ? theme.colors.primary : theme.colors.onSurfaceVariant
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Layout.fillWidth: true
                }
            }
        }
    }
}
