import QtQuick
import QtQuick.Controls

// A tooltip in the inverse-surface colours that waits `delay` ms under the pointer.
ToolTip {
    id: tip
    property bool shown: false

    visible: shown && text.length > 0
    delay: 600
    padding: 8
    font.family: l10n.fontFamily
    font.pixelSize: 12
    contentItem: Text {
        text: tip.text
        font: tip.font
        color: theme.colors.inverseOnSurface
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        radius: 4
        color: theme.colors.inverseSurface
    }
}
