import QtQuick
import Dravolin

// The monitor list's state: a spinner while loading, the error, "No monitors detected", or
// the scene of monitor cards.
Item {
    id: page

    Spinner {
        anchors.centerIn: parent
        visible: home.pageKind === "loading"
        diameter: 40
        strokeWidth: 4
    }
    AppText {
        anchors.centerIn: parent
        visible: home.pageKind === "error" || home.pageKind === "empty"
        text: home.pageMessage
        font.pixelSize: home.pageKind === "empty" ? 16 : 14
        font.weight: home.pageKind === "empty" ? Font.Medium : Font.Normal
        color: home.pageKind === "error" ? theme.colors.error : theme.colors.onSurfaceVariant
    }
    Loader {
        anchors.fill: parent
        active: home.pageKind === "scene"
        sourceComponent: TopologyScene {}
    }
}
