import QtQuick
import QtQuick.Layouts
import Dravolin

// Why nothing can be adjusted on a monitor that does not answer DDC/CI.
ColumnLayout {
    objectName: "ddcCiNotice"
    spacing: 8

    RowLayout {
        spacing: 8
        MaterialIcon { name: "error_outline"; size: 20; color: theme.colors.error }
        AppText {
            text: quickSettings.notice.title
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: theme.colors.error
            Layout.fillWidth: true
        }
    }
    // What the back-end found in the way on this system, before the general reasons.
    AppText {
        objectName: "ddcCiProblem"
        visible: text !== ""
        text: quickSettings.notice.problem
        font.pixelSize: 12
        color: theme.colors.error
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    AppText {
        text: quickSettings.notice.hint
        font.pixelSize: 12
        color: theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Repeater {
        model: quickSettings.notice.reasons
        delegate: RowLayout {
            required property string modelData
            spacing: 6
            Layout.fillWidth: true
            AppText {
                text: "•"
                font.pixelSize: 12
                color: theme.colors.onSurfaceVariant
                Layout.alignment: Qt.AlignTop
            }
            AppText {
                text: parent.modelData
                font.pixelSize: 12
                color: theme.colors.onSurfaceVariant
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
    }
}
