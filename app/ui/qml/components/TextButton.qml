import QtQuick

// A Material 3 text button. It takes the keyboard focus by Tab; Enter or Space presses it.
Rectangle {
    id: button
    property string label
    signal clicked()

    activeFocusOnTab: true
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()
    Keys.onSpacePressed: button.clicked()
    FocusRing { target: button }

    implicitHeight: 40
    implicitWidth: text.implicitWidth + 24
    radius: height / 2
    color: hover.hovered ? theme.alpha(theme.colors.primary, 0.08) : "transparent"

    AppText {
        id: text
        anchors.centerIn: parent
        text: button.label
        font.pixelSize: 14
        font.weight: Font.Medium
        color: theme.colors.primary
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: button.clicked() }
}
