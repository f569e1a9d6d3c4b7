import QtQuick
import Dravolin

// A small round icon button of a profile's row, with its tooltip.
Rectangle {
    id: button
    property string icon
    property string tip
    signal tapped()

    width: 32
    height: 32
    radius: 16
    opacity: enabled ? 1 : 0.38
    color: hover.hovered ? theme.alpha(theme.colors.onSurface, 0.08) : "transparent"
    MaterialIcon { anchors.centerIn: parent; name: button.icon; outlined: true; size: 18; color: theme.colors.onSurfaceVariant }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: button.tapped() }
    DelayedToolTip { text: button.tip; shown: hover.hovered; delay: 500 }
}
