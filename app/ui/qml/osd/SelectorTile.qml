import QtQuick
import Dravolin

// One choice of a drawn selector: a framed tile around its drawing. The selected tile has a
// thicker primary border and a tinted fill; both change over 150 ms.
Rectangle {
    id: tile
    property bool selected
    property string toolTip
    default property alias content: holder.data
    readonly property color glyphColor: selected ? theme.colors.primary : theme.colors.onSurface
    signal tapped()

    color: selected ? theme.alpha(theme.colors.primaryContainer, 0.55)
                    : theme.alpha(theme.colors.surfaceContainerHighest, 0.7)
    border.width: selected ? 2 : 1
    border.color: selected ? theme.colors.primary : theme.alpha(theme.colors.outlineVariant, 0.6)
    Behavior on color { ColorAnimation { duration: 150 } }
    Behavior on border.color { ColorAnimation { duration: 150 } }

    Item { id: holder; anchors.fill: parent }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: tile.tapped() }
    DelayedToolTip { text: tile.toolTip; shown: hover.hovered && tile.toolTip !== "" }
}
