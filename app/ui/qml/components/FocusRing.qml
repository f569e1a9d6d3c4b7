import QtQuick

// The ring around a control that has the keyboard focus: a 2-pixel primary line just outside it,
// following the control's rounding.
Rectangle {
    property Item target
    anchors.fill: target
    anchors.margins: -4
    radius: target.radius + 4
    color: "transparent"
    border.width: 2
    border.color: theme.colors.primary
    visible: target.activeFocus
}
