import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Dravolin

// One setting: its caption, and below it the control that fits it. A locked row shows only
// its caption, dimmed, with the lock's reason behind an information icon.
Item {
    id: entry
    objectName: "vcpEntryRow"
    property SettingRowsModel body
    property int item
    property var row
    // Space on either side, and half of it above and below.
    property real inset: 18

    implicitHeight: column.implicitHeight + inset * 2 / 3

    ColumnLayout {
        id: column
        x: entry.inset
        y: entry.inset / 3
        width: entry.width - entry.inset * 2
        spacing: 4

        RowLayout {
            spacing: 4
            Layout.fillWidth: true
            AppText {
                objectName: "caption"
                text: entry.row.title
                font.pixelSize: 11
                font.weight: Font.Medium
                font.letterSpacing: 0.4
                color: theme.colors.onSurfaceVariant
                elide: Text.ElideRight
                opacity: !entry.row.enabled && entry.row.reason !== "" ? 0.4 : 1
                Layout.fillWidth: entry.row.enabled || entry.row.reason === ""
            }
            MaterialIcon {
                objectName: "reasonIcon"
                visible: !entry.row.enabled && entry.row.reason !== ""
                name: "info_outline"
                size: 14
                color: theme.colors.outline
                HoverHandler { id: reasonHover }
                DelayedToolTip { text: entry.row.reason; shown: reasonHover.hovered; delay: 300 }
            }
            Item { Layout.fillWidth: !entry.row.enabled && entry.row.reason !== "" }
        }
        Loader {
            visible: entry.row.enabled
            active: entry.row.enabled
            Layout.fillWidth: true
            sourceComponent: {
                switch (entry.row.control) {
                case SettingRowsModel.Loading: return spinner;
                case SettingRowsModel.ReadFailed: return readFailed;
                case SettingRowsModel.Continuous: return continuous;
                case SettingRowsModel.Segmented: return segmented;
                case SettingRowsModel.Dropdown: return dropdown;
                case SettingRowsModel.Actions: return actions;
                case SettingRowsModel.ProcedureText: return procedureText;
                case SettingRowsModel.Composite: return compositeControl;
                case SettingRowsModel.InputTiles: return inputTiles;
                case SettingRowsModel.AimPointTiles: return aimPointTiles;
                case SettingRowsModel.CounterTiles: return counterTiles;
                case SettingRowsModel.Language: return language;
                default: return unsupported;
                }
            }
        }
    }

    Component {
        id: spinner
        Item {
            objectName: "rowSpinner"
            implicitHeight: 28
            Spinner { anchors.centerIn: parent; diameter: 14; strokeWidth: 2; color: theme.colors.onSurfaceVariant }
        }
    }
    Component {
        id: readFailed
        AppText {
            objectName: "readFailed"
            text: texts.quickSettingsReadFailed
            font.pixelSize: 12
            color: theme.colors.error
        }
    }
    Component {
        id: unsupported
        AppText {
            text: texts.osdCardUnsupportedEntry
            font.pixelSize: 12
            color: theme.colors.onSurfaceVariant
        }
    }
    Component {
        id: procedureText
        AppText {
            objectName: "procedureText"
            text: entry.row.text
            font.pixelSize: 14
        }
    }
    Component {
        id: compositeControl
        CompositeControl { body: entry.body; item: entry.item; row: entry.row }
    }
    Component {
        id: continuous
        ContinuousControl { body: entry.body; item: entry.item; row: entry.row }
    }
    Component {
        id: segmented
        SegmentedOptions {
            options: entry.row.options
            value: entry.row.value
            onChosen: (value) => entry.body.choose(entry.item, value)
        }
    }
    Component {
        id: dropdown
        DropdownOptions {
            options: entry.row.options
            value: entry.row.value
            onChosen: (value) => entry.body.choose(entry.item, value)
        }
    }
    Component {
        id: actions
        WriteOnlyActions {
            options: entry.row.options
            onPressed: (value) => entry.body.press(entry.item, value)
        }
    }
    Component {
        id: inputTiles
        InputSourceTiles {
            options: entry.row.options
            value: entry.row.value
            onChosen: (value) => entry.body.choose(entry.item, value)
        }
    }
    Component {
        id: aimPointTiles
        AimPointTiles {
            options: entry.row.options
            value: entry.row.value
            style: entry.body.aimPointStyle
            onChosen: (value) => entry.body.choose(entry.item, value)
        }
    }
    Component {
        id: counterTiles
        RefreshCounterTiles {
            options: entry.row.options
            value: entry.row.value
            onChosen: (value) => entry.body.choose(entry.item, value)
        }
    }
    Component {
        id: language
        LanguageSelector {
            current: entry.row.text
            others: entry.row.options
            onChosen: (value) => entry.body.choose(entry.item, value)
        }
    }
}
