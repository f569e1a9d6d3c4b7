import QtQuick
import Dravolin

// A 28 × 28 step button: secondary container when enabled, faded and dead when not.
Rectangle {
    id: button
    property string icon
    property bool enabled: true
    signal tapped()

    implicitWidth: 28
    implicitHeight: 28
    radius: 6
    color: theme.alpha(theme.colors.secondaryContainer, enabled ? 1 : 0.35)

    MaterialIcon {
        anchors.centerIn: parent
        name: button.icon
        size: 14
        color: theme.colors.onSecondaryContainer
        opacity: button.enabled ? 1 : 0.4
    }
    TapHandler {
        enabled: button.enabled
        onTapped: button.tapped()
    }
    HoverHandler { cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
}
