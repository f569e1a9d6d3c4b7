import QtQuick
import Dravolin

// The column at the scene's left edge: quick settings (dead while a tab is open) and refresh.
Column {
    spacing: 14

    RailButton {
        objectName: "quickSettingsRailButton"
        icon: "grid_view"
        tooltip: texts.sideRailQuickSettings
        look: home.railLooks.quick
        enabled: home.quickSettingsEnabled
        onTapped: home.toggleQuickSettings()
    }
    RailButton {
        objectName: "refreshRailButton"
        icon: "refresh"
        tooltip: texts.sideRailRefresh
        look: home.railLooks.refresh
        onTapped: home.refresh()
    }
}
