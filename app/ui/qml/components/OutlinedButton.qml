import QtQuick
import QtQuick.Layouts

// A Material 3 outlined button with a leading icon.
Rectangle {
    id: button
    property string icon
    property string label
    signal clicked()

    implicitHeight: 40
    implicitWidth: row.implicitWidth + 40
    radius: height / 2
    color: hover.hovered ? theme.alpha(theme.colors.primary, 0.08) : "transparent"
    border.color: theme.colors.outline
    border.width: 1

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 8
        MaterialIcon { name: button.icon; size: 18; color: theme.colors.primary }
        AppText {
            text: button.label
            font.pixelSize: 14
            font.weight: Font.Medium
            color: theme.colors.primary
        }
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: button.clicked() }
}
