import QtQuick
import Dravolin

// Flashes a red frame on the monitor; shows progress while the frame is up.
Rectangle {
    id: button
    property bool running
    property string tooltip
    signal tapped()

    implicitWidth: 22
    implicitHeight: 22
    radius: 11
    color: Qt.rgba(0.949, 0.961, 0.973, 0.10)

    MaterialIcon {
        anchors.centerIn: parent
        visible: !button.running
        name: "crop_square"
        size: 14
        color: "#F2F5F8"
    }
    Spinner {
        anchors.centerIn: parent
        visible: button.running
        diameter: 12
        strokeWidth: 2
        color: "#F2F5F8"
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    // Takes the tap for itself, so identifying does not also select the card.
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        enabled: !button.running
        onTapped: button.tapped()
    }
    DelayedToolTip { text: button.tooltip; shown: hover.hovered; delay: 350 }
}
