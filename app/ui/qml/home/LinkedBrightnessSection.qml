import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Dravolin

// "Link brightness" at the foot of the quick settings card: the switch, then while it is on
// one slider for every monitor that answers DDC/CI and each monitor's calibration, its
// brightness at linked 0 % and 100 %. A locked monitor is dimmed, with the reason beside it.
ColumnLayout {
    id: section
    objectName: "linkedBrightness"
    spacing: 8

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: theme.alpha(theme.colors.outlineVariant, 0.6)
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        MaterialIcon { name: "link"; size: 18; color: theme.colors.primary }
        AppText {
            text: texts.linkedBrightnessTitle
            font.pixelSize: 13
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        ToggleSwitch {
            objectName: "linkedBrightnessSwitch"
            checked: linkedBrightness.enabled
            onToggled: (value) => linkedBrightness.setEnabled(value)
        }
    }
    ColumnLayout {
        visible: linkedBrightness.enabled
        Layout.fillWidth: true
        spacing: 6

        AppText {
            text: texts.linkedBrightnessAllMonitors
            font.pixelSize: 11
            font.weight: Font.Medium
            font.letterSpacing: 0.4
            color: theme.colors.onSurfaceVariant
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 32
            spacing: 8
            AppSlider {
                id: slider
                objectName: "linkedBrightnessSlider"
                from: 0
                to: 100
                stepSize: 1
                snapMode: Slider.SnapAlways
                enabled: linkedBrightness.level >= 0
                onMoved: linkedBrightness.setLevel(Math.round(value))
                Binding on value { value: Math.max(0, linkedBrightness.level); when: !slider.pressed }
                Layout.fillWidth: true
            }
            Spinner {
                visible: linkedBrightness.level < 0
                diameter: 18
                strokeWidth: 2
            }
            AppText {
                objectName: "linkedBrightnessLevel"
                visible: linkedBrightness.level >= 0
                text: String(linkedBrightness.level)
                font.pixelSize: 13
                horizontalAlignment: Text.AlignRight
                Layout.preferredWidth: 44
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            AppText {
                text: texts.linkedBrightnessCalibration
                font.pixelSize: 11
                font.weight: Font.Medium
                font.letterSpacing: 0.4
                color: theme.colors.onSurfaceVariant
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Repeater {
                model: [texts.linkedBrightnessAt0, texts.linkedBrightnessAt100]
                delegate: AppText {
                    required property string modelData
                    text: modelData
                    font.pixelSize: 11
                    color: theme.colors.onSurfaceVariant
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    Layout.preferredWidth: 64
                }
            }
        }
        Repeater {
            model: linkedBrightness.monitors
            delegate: RowLayout {
                id: monitorRow
                required property var modelData
                objectName: "linkedMonitor-" + modelData.id
                Layout.fillWidth: true
                spacing: 4
                AppText {
                    text: monitorRow.modelData.name
                    font.pixelSize: 12
                    elide: Text.ElideRight
                    opacity: monitorRow.modelData.enabled ? 1 : 0.4
                    Layout.fillWidth: true
                }
                MaterialIcon {
                    objectName: "linkedMonitorReason"
                    visible: !monitorRow.modelData.enabled
                    name: "info_outline"
                    size: 14
                    color: theme.colors.onSurfaceVariant
                    HoverHandler { id: reasonHover }
                    DelayedToolTip { text: monitorRow.modelData.reason; shown: reasonHover.hovered; delay: 300 }
                }
                Repeater {
                    model: [false, true]
                    delegate: Item {
                        id: endCell
                        required property bool modelData
                        readonly property int end: modelData ? monitorRow.modelData.atLinked100 : monitorRow.modelData.atLinked0
                        property bool typing: false
                        property string typed
                        Layout.preferredWidth: 64
                        Layout.preferredHeight: 28
                        NumberField {
                            objectName: endCell.modelData ? "atLinked100" : "atLinked0"
                            anchors.centerIn: parent
                            text: endCell.typing ? endCell.typed : String(endCell.end)
                            maxLength: 4
                            onEdited: (typed) => endCell.typed = linkedBrightness.filterEnd(typed)
                            onSubmitted: commit()
                            onFocusMoved: (focused) => {
                                if (focused) {
                                    endCell.typed = String(endCell.end);
                                    endCell.typing = true;
                                } else {
                                    commit();
                                }
                            }
                            function commit() {
                                linkedBrightness.setCalibrationEnd(monitorRow.modelData.id, endCell.modelData, endCell.typed);
                                endCell.typing = false;
                            }
                        }
                    }
                }
            }
        }
    }
}
