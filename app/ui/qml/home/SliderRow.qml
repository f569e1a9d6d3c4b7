import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Dravolin

// A labelled brightness or contrast row: the slider, then a spinner while the value is read,
// "Read failed", or the −/+ steppers around the number field. A locked row shows only its
// caption, dimmed, with the lock reason behind an information icon.
ColumnLayout {
    id: rowView
    property var row

    spacing: 2

    RowLayout {
        spacing: 4
        Layout.fillWidth: true
        AppText {
            text: rowView.row.label
            font.pixelSize: 11
            font.weight: Font.Medium
            font.letterSpacing: 0.4
            color: theme.colors.onSurfaceVariant
            opacity: rowView.row.showsReason ? 0.4 : 1
            Layout.fillWidth: !rowView.row.showsReason
        }
        MaterialIcon {
            objectName: "reasonIcon"
            visible: rowView.row.showsReason
            name: "info_outline"
            size: 14
            color: theme.colors.onSurfaceVariant
            HoverHandler { id: reasonHover }
            // Beside the icon, over the empty end of the caption line: above it would hide the
            // monitor's name, below it the next row, both of which the reason speaks about.
            DelayedToolTip {
                objectName: "reasonToolTip"
                text: rowView.row.reasonText
                shown: reasonHover.hovered
                delay: 300
                x: parent.width + 6
                y: (parent.height - height) / 2
            }
        }
        Item { Layout.fillWidth: rowView.row.showsReason }
    }

    RowLayout {
        visible: rowView.row.enabled
        spacing: 8
        Layout.fillWidth: true
        Layout.preferredHeight: 32

        AppSlider {
            id: slider
            objectName: "slider"
            Layout.fillWidth: true
            from: 0
            to: rowView.row.sliderMaximum
            stepSize: 1
            snapMode: Slider.SnapAlways
            enabled: rowView.row.reacts
            onMoved: rowView.row.drag(value)
            Component.onCompleted: value = rowView.row.thumbValue
            Connections {
                target: rowView.row
                function onChanged() { slider.value = rowView.row.thumbValue; }
            }
        }

        Spinner {
            visible: rowView.row.phase === "loading"
            diameter: 18
            strokeWidth: 2
        }
        AppText {
            objectName: "readFailed"
            visible: rowView.row.phase === "failed"
            text: texts.quickSettingsReadFailed
            font.pixelSize: 12
            color: theme.colors.error
            horizontalAlignment: Text.AlignRight
            Layout.preferredWidth: 120
        }
        RowLayout {
            visible: rowView.row.phase === "ready"
            spacing: 4
            StepIconButton {
                objectName: "stepDown"
                icon: "remove"
                enabled: rowView.row.canStepDown
                onTapped: rowView.row.step(-1)
            }
            NumberField {
                id: numberField
                objectName: "numberField"
                text: rowView.row.text
                maxLength: rowView.row.maxLength
                onEdited: (typed) => rowView.row.edit(typed)
                onSubmitted: rowView.row.submit()
                onFocusMoved: (focused) => rowView.row.setFocused(focused)
                Connections {
                    target: rowView.row
                    function onRebound() { numberField.releaseFocus(); }
                }
            }
            StepIconButton {
                objectName: "stepUp"
                icon: "add"
                enabled: rowView.row.canStepUp
                onTapped: rowView.row.step(1)
            }
        }
    }
}
