import QtQuick
import Dravolin

// The quick settings card's title-bar button that opens the profiles of the selected monitor.
Rectangle {
    id: button
    signal tapped()

    width: 28
    height: 28
    radius: 14
    color: hover.hovered ? theme.alpha(theme.colors.onSurface, 0.08) : "transparent"
    MaterialIcon { anchors.centerIn: parent; name: "bookmarks"; outlined: true; size: 18; color: theme.colors.onSurfaceVariant }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: button.tapped() }
    DelayedToolTip { text: texts.profilesTooltip; shown: hover.hovered; delay: 500 }
}
