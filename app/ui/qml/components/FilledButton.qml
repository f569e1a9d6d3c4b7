import QtQuick

// A Material 3 filled button: the dialog's main action. It takes the keyboard focus by Tab;
// Enter or Space presses it.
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
    implicitWidth: text.implicitWidth + 48
    radius: height / 2
    color: theme.colors.primary

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: theme.colors.onPrimary
        opacity: hover.hovered ? 0.08 : 0
    }
    AppText {
        id: text
        anchors.centerIn: parent
        text: button.label
        font.pixelSize: 14
        font.weight: Font.Medium
        color: theme.colors.onPrimary
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: button.clicked() }
}
