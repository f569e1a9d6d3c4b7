import QtQuick

// A Material 3 switch: a 52 × 32 track whose handle grows and moves when on.
Item {
    id: toggle
    property bool checked: false
    property bool enabled: true
    signal toggled(bool value)

    implicitWidth: 52
    implicitHeight: 32
    opacity: enabled ? 1 : 0.38

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: toggle.checked ? theme.colors.primary : theme.colors.surfaceContainerHighest
        border.width: toggle.checked ? 0 : 2
        border.color: theme.colors.outline
        Behavior on color { ColorAnimation { duration: 150 } }
    }
    Rectangle {
        property real size: toggle.checked ? 24 : 16
        width: size
        height: size
        radius: size / 2
        anchors.verticalCenter: parent.verticalCenter
        x: toggle.checked ? toggle.width - size - 4 : 8
        color: toggle.checked ? theme.colors.onPrimary : theme.colors.outline
        Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        Behavior on size { NumberAnimation { duration: 150 } }
    }
    TapHandler {
        enabled: toggle.enabled
        onTapped: toggle.toggled(!toggle.checked)
    }
    HoverHandler { cursorShape: toggle.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
}
