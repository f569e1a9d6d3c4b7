import QtQuick
import QtQuick.Layouts
import Dravolin

// The level indicator a hotkey shows on the monitor it changed: the setting's name, its
// value and, for a level, a bar; a locked setting says why instead. It appears at once and
// fades when `fading` turns true.
Item {
    id: indicator
    property string title
    property string value
    property real fraction: -1
    property bool locked: false
    property bool fading: false

    opacity: fading ? 0 : 1
    Behavior on opacity { NumberAnimation { duration: 250 } }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 6
        radius: 16
        color: theme.alpha(theme.colors.surfaceContainerHigh, 0.96)
        border.color: theme.alpha(theme.colors.outlineVariant, 0.8)

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: 18
            anchors.rightMargin: 18
            anchors.topMargin: 10
            anchors.bottomMargin: 12
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                MaterialIcon {
                    name: indicator.locked ? "lock" : indicator.fraction >= 0 ? "brightness_6" : "input"
                    size: 18
                    color: indicator.locked ? theme.colors.error : theme.colors.primary
                }
                AppText {
                    objectName: "indicatorTitle"
                    text: indicator.title
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                AppText {
                    objectName: "indicatorValue"
                    visible: !indicator.locked
                    text: indicator.value
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: theme.colors.primary
                }
            }
            Rectangle {
                visible: indicator.fraction >= 0
                Layout.fillWidth: true
                Layout.preferredHeight: 6
                radius: 3
                color: theme.colors.secondaryContainer
                Rectangle {
                    width: parent.width * Math.max(0, Math.min(1, indicator.fraction))
                    height: parent.height
                    radius: 3
                    color: theme.colors.primary
                }
            }
            AppText {
                objectName: "indicatorReason"
                visible: indicator.locked
                text: indicator.value
                font.pixelSize: 12
                color: theme.colors.onSurfaceVariant
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
    }
}
