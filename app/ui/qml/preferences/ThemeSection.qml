import QtQuick
import QtQuick.Layouts
import Dravolin

// Theme mode (system, light, dark) and the fourteen seed colours.
SectionCard {
    title: texts.preferencesTheme

    SegmentedButtons {
        objectName: "themeModeSelector"
        segments: [
            { key: "system", label: texts.themeSystem, icon: "brightness_auto" },
            { key: "light", label: texts.themeLight, icon: "light_mode" },
            { key: "dark", label: texts.themeDark, icon: "dark_mode" }
        ]
        selectedKey: preferences.themeMode
        onChosen: (key) => preferences.setThemeMode(key)
    }
    AppText {
        text: texts.preferencesThemeColor
        font.pixelSize: 14
        font.weight: Font.Medium
        color: theme.colors.onSurfaceVariant
        Layout.topMargin: 4
    }
    Flow {
        spacing: 12
        Layout.fillWidth: true
        Repeater {
            model: preferences.swatches
            delegate: Rectangle {
                id: swatch
                required property var modelData
                objectName: "swatch_" + modelData.id
                width: 44
                height: 44
                radius: 10
                color: modelData.color
                border.width: 3
                border.color: modelData.selected ? theme.colors.onSurface : "transparent"
                MaterialIcon {
                    anchors.centerIn: parent
                    visible: swatch.modelData.selected
                    name: "check"
                    size: 20
                    color: "white"
                }
                HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: preferences.selectSeed(swatch.modelData.id) }
                DelayedToolTip { text: swatch.modelData.tooltip; shown: hover.hovered; delay: 500 }
            }
        }
    }
}
