import QtQuick
import Dravolin

// A 10-pixel dot: glowing tertiary when the monitor answers DDC/CI, plain outline otherwise.
Item {
    id: dot
    property bool supported
    property string tooltip

    implicitWidth: 10
    implicitHeight: 10

    SoftShadow {
        anchors.fill: circle
        visible: dot.supported
        radius: circle.radius
        blur: 6
        color: theme.alpha(theme.colors.tertiary, 0.6)
    }
    Rectangle {
        id: circle
        anchors.fill: parent
        radius: 5
        color: dot.supported ? theme.colors.tertiary : theme.colors.outline
    }
    HoverHandler { id: hover }
    DelayedToolTip { text: dot.tooltip; shown: hover.hovered; delay: 300 }
}
