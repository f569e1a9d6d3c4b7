import QtQuick
import QtQuick.Layouts
import Dravolin

// Where the user is, and the way back: crumbs separated by chevrons on a 36-pixel drag area.
Rectangle {
    id: bar
    implicitHeight: 36
    color: theme.colors.surface

    WindowDragArea { anchors.fill: parent }

    Row {
        id: crumbs
        objectName: "crumbs"
        anchors.verticalCenter: parent.verticalCenter
        x: 16
        spacing: 0
        Repeater {
            model: shell.crumbs
            delegate: Row {
                id: crumb
                required property var modelData
                required property int index
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                MaterialIcon {
                    visible: crumb.index > 0
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron_right"
                    size: 18
                    color: theme.colors.onSurfaceVariant
                    leftPadding: 2
                    rightPadding: 2
                    width: 22
                }
                Rectangle {
                    objectName: "crumb" + crumb.index
                    readonly property bool clickable: crumb.modelData.clickable && !crumb.modelData.isLast
                    anchors.verticalCenter: parent.verticalCenter
                    width: label.implicitWidth + 12
                    height: label.implicitHeight + 8
                    radius: 4
                    color: clickable && hover.hovered ? theme.alpha(theme.colors.primary, 0.08) : "transparent"
                    AppText {
                        id: label
                        anchors.centerIn: parent
                        text: crumb.modelData.label
                        font.pixelSize: 13
                        font.weight: crumb.modelData.isLast ? Font.DemiBold : Font.Normal
                        color: parent.clickable ? theme.colors.primary : theme.colors.onSurface
                    }
                    HoverHandler {
                        id: hover
                        cursorShape: parent.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
                    }
                    // Takes the crumb's taps and double taps, so they never toggle maximize.
                    TapHandler {
                        gesturePolicy: TapHandler.ReleaseWithinBounds
                        grabPermissions: PointerHandler.TakeOverForbidden
                        onTapped: if (parent.clickable) shell.activateCrumb(crumb.index)
                        onDoubleTapped: {}
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: theme.colors.outlineVariant
    }
}
