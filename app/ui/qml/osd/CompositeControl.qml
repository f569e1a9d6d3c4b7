import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Dravolin

// A setting that packs several sub-settings into one value: one line per sub-setting, choice
// chips or a slider, each changing only its own bits. A locked sub-setting shows its dimmed
// name and the reason; static screen detection hides the others while its switch is off.
ColumnLayout {
    id: composite
    objectName: "compositeControl"
    property SettingRowsModel body
    property int item
    property var row

    spacing: 6
    // Counted, so a new value updates the lines instead of rebuilding them (a slider being
    // dragged must stay).
    Repeater {
        model: composite.row.subFields.length
        delegate: ColumnLayout {
            id: subField
            required property int index
            readonly property var modelData: composite.row.subFields[index]
            objectName: "subField-" + index
            visible: modelData.shown
            spacing: 4
            Layout.fillWidth: true

            RowLayout {
                spacing: 4
                AppText {
                    text: subField.modelData.caption
                    font.pixelSize: 11
                    color: theme.colors.onSurfaceVariant
                    opacity: subField.modelData.enabled ? 1 : 0.4
                }
                MaterialIcon {
                    visible: !subField.modelData.enabled && subField.modelData.reason !== ""
                    name: "info_outline"
                    size: 14
                    color: theme.colors.outline
                    HoverHandler { id: reasonHover }
                    DelayedToolTip { text: subField.modelData.reason; shown: reasonHover.hovered; delay: 300 }
                }
            }
            SegmentedOptions {
                visible: subField.modelData.enabled && !subField.modelData.continuous
                options: subField.modelData.options
                value: subField.modelData.value
                onChosen: (value) => composite.body.chooseSubField(composite.item, subField.index, value)
                Layout.fillWidth: true
            }
            RowLayout {
                visible: subField.modelData.enabled && subField.modelData.continuous
                spacing: 8
                Layout.fillWidth: true
                AppSlider {
                    id: subSlider
                    from: subField.modelData.minimum
                    to: subField.modelData.maximum
                    stepSize: 1
                    snapMode: Slider.SnapAlways
                    onMoved: composite.body.slideSubField(composite.item, subField.index, value)
                    Binding on value { value: subField.modelData.value; when: !subSlider.pressed }
                    Layout.fillWidth: true
                }
                AppText {
                    text: subField.modelData.value
                    horizontalAlignment: Text.AlignRight
                    Layout.preferredWidth: 28
                }
            }
        }
    }
}
