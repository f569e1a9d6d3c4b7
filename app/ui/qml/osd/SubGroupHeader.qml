import QtQuick
import QtQuick.Layouts
import Dravolin

// The header of a collapsible group of rows: its title, and a chevron when the user may open
// and close it (a group held open or closed by a setting has none and ignores taps).
Item {
    id: header
    objectName: "subGroupHeader"
    property string title
    property bool open
    property bool toggleable
    signal toggled()

    implicitHeight: 40
    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 4
        anchors.bottomMargin: header.open ? 0 : 4
        radius: 12
        color: theme.alpha(theme.colors.surfaceContainerHigh, 0.5)
        border.width: header.open ? 0 : 1
        border.color: theme.alpha(theme.colors.outlineVariant, 0.5)
        Rectangle {  // square bottom corners while the rows below continue the card
            visible: header.open
            anchors.bottom: parent.bottom
            width: parent.width
            height: 12
            color: parent.color
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 8
            AppText {
                text: header.title
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: theme.colors.primary
                Layout.fillWidth: true
            }
            MaterialIcon {
                visible: header.toggleable
                name: "expand_more"
                size: 18
                color: theme.colors.primary
                rotation: header.open ? 180 : 0
                Behavior on rotation { NumberAnimation { duration: 180 } }
            }
        }
        TapHandler { enabled: header.toggleable; onTapped: header.toggled() }
        HoverHandler { enabled: header.toggleable; cursorShape: Qt.PointingHandCursor }
    }
}
