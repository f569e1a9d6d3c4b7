import QtQuick
import Dravolin

// One 46 × 40 window button: a faint highlight under the pointer, red with a white icon for
// close, and its tooltip after 600 ms.
Item {
    id: button
    property string icon
    property string tooltip
    property bool isClose: false
    signal activated()

    width: 46
    height: 40

    Rectangle {
        anchors.fill: parent
        color: !hover.hovered ? "transparent"
             : button.isClose ? "#E81123" : theme.alpha(theme.titleBar.onSurface, 0.08)
    }
    MaterialIcon {
        anchors.centerIn: parent
        name: button.icon
        size: 16
        color: hover.hovered && button.isClose ? "white" : theme.titleBar.onSurface
    }
    HoverHandler { id: hover }
    TapHandler { onTapped: button.activated() }
    DelayedToolTip {
        text: button.tooltip
        shown: hover.hovered
        delay: 600
    }
}
