import QtQuick
import QtQuick.Layouts
import Dravolin

// The tab bar of the selected monitor's setting groups, in a stadium-shaped glass panel.
// A tap opens a tab's card, a second tap closes it, a tap on another tab switches.
GlassPanel {
    id: bar
    visible: home.tabs.length > 0
    width: tabsRow.implicitWidth + 12
    height: 60 + 12
    radius: height / 2

    Row {
        id: tabsRow
        anchors.centerIn: parent
        Repeater {
            model: home.tabs
            delegate: Rectangle {
                id: item
                required property var modelData
                objectName: "tab" + modelData.tab
                width: 95
                height: 60
                radius: 30
                color: modelData.background
                Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.OutCubic } }
                ColumnLayout {
                    anchors.centerIn: parent
                    spacing: 2
                    MaterialIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: item.modelData.icon
                        outlined: item.modelData.outlined
                        size: 22
                        color: item.modelData.content
                    }
                    AppText {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: 87
                        text: item.modelData.label
                        font.pixelSize: 11
                        font.weight: item.modelData.labelWeight >= 600 ? Font.DemiBold : Font.Medium
                        color: item.modelData.content
                    }
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: home.toggleTab(item.modelData.tab) }
            }
        }
    }
}
