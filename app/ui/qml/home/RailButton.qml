import QtQuick
import Dravolin

// A 44 × 44 round button of the side rail with its label as tooltip.
Rectangle {
    id: button
    property string icon
    property string tooltip
    property var look
    property bool enabled: true
    signal tapped()

    width: 44
    height: 44
    radius: 22
    color: look.fill
    border.color: look.border
    border.width: 1
    Behavior on color { ColorAnimation { duration: 180 } }

    MaterialIcon {
        anchors.centerIn: parent
        name: button.icon
        size: 20
        color: button.look.icon
    }
    HoverHandler { id: hover; cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
    TapHandler {
        enabled: button.enabled
        onTapped: button.tapped()
    }
    DelayedToolTip { text: button.tooltip; shown: hover.hovered; delay: 500 }
}
