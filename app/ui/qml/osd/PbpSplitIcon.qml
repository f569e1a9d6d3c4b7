import QtQuick
import QtQuick.Shapes

// The PBP mode's icon: a rounded screen split down the middle, stroked in `color`. The paths
// depend on the size alone, so a change of colour only recolours them.
Item {
    id: icon
    property real size: 18
    property color color: theme.colors.primary

    readonly property real stroke: 0.1 * size
    readonly property real inset: stroke / 2 + 0.06 * size
    readonly property real corner: 0.14 * size
    readonly property real far: size - inset

    implicitWidth: size
    implicitHeight: size

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: icon.color
            strokeWidth: icon.stroke
            fillColor: "transparent"
            startX: icon.inset + icon.corner
            startY: icon.inset
            PathLine { x: icon.far - icon.corner; y: icon.inset }
            PathArc { x: icon.far; y: icon.inset + icon.corner; radiusX: icon.corner; radiusY: icon.corner }
            PathLine { x: icon.far; y: icon.far - icon.corner }
            PathArc { x: icon.far - icon.corner; y: icon.far; radiusX: icon.corner; radiusY: icon.corner }
            PathLine { x: icon.inset + icon.corner; y: icon.far }
            PathArc { x: icon.inset; y: icon.far - icon.corner; radiusX: icon.corner; radiusY: icon.corner }
            PathLine { x: icon.inset; y: icon.inset + icon.corner }
            PathArc { x: icon.inset + icon.corner; y: icon.inset; radiusX: icon.corner; radiusY: icon.corner }
        }
        ShapePath {
            strokeColor: icon.color
            strokeWidth: icon.stroke
            fillColor: "transparent"
            startX: icon.size / 2
            startY: icon.inset
            PathLine { x: icon.size / 2; y: icon.far }
        }
    }
}
