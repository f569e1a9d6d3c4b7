import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Dravolin

// A labelled brightness or contrast row of the quick settings card: the slider, then a spinner
// while the value is read, "Read failed", or the −/+ steppers around the number field. A
// locked row shows only its caption, dimmed, with the lock reason behind an information icon.
ColumnLayout {
    id: rowView
    property SettingRowsModel body
    property int item
    property var row
    readonly property bool showsReason: !row.enabled && row.reason !== ""

    spacing: 2

    RowLayout {
        spacing: 4
        Layout.fillWidth: true
        AppText {
            objectName: "caption"
            text: rowView.row.title
            font.pixelSize: 11
            font.weight: Font.Medium
            font.letterSpacing: 0.4
            color: theme.colors.onSurfaceVariant
            elide: Text.ElideRight
            opacity: rowView.showsReason ? 0.4 : 1
            Layout.fillWidth: !rowView.showsReason
        }
        MaterialIcon {
            objectName: "reasonIcon"
            visible: rowView.showsReason
            name: "info_outline"
            size: 14
            color: theme.colors.onSurfaceVariant
            HoverHandler { id: reasonHover }
            // Beside the icon, over the empty end of the caption line: above it would hide the
            // monitor's name, below it the next row, both of which the reason speaks about.
            DelayedToolTip {
                objectName: "reasonToolTip"
                text: rowView.row.reason
                shown: reasonHover.hovered
                delay: 300
                x: parent.width + 6
                y: (parent.height - height) / 2
            }
        }
        Item { Layout.fillWidth: rowView.showsReason }
    }

    // Until the value is in, a still slider over the usual range beside a spinner or the failure.
    RowLayout {
        visible: rowView.row.enabled && rowView.row.control !== SettingRowsModel.Continuous
        spacing: 8
        Layout.fillWidth: true
        Layout.preferredHeight: 32
        AppSlider {
            Layout.fillWidth: true
            to: rowView.row.maximum
            enabled: false
        }
        Spinner {
            visible: rowView.row.control === SettingRowsModel.Loading
            diameter: 18
            strokeWidth: 2
        }
        AppText {
            objectName: "readFailed"
            visible: rowView.row.control === SettingRowsModel.ReadFailed
            text: texts.quickSettingsReadFailed
            font.pixelSize: 12
            color: theme.colors.error
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            Layout.preferredWidth: 120
        }
    }
    Loader {
        active: rowView.row.enabled && rowView.row.control === SettingRowsModel.Continuous
        visible: active
        Layout.fillWidth: true
        sourceComponent: ContinuousControl {
            body: rowView.body
            item: rowView.item
            row: rowView.row
            fieldWidth: 56
        }
    }
}
