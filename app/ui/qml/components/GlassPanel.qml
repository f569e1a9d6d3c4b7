import QtQuick
import Dravolin

// The home screen's frosted panel: what lies behind it (`backdrop`) blurred, under a
// translucent fill with a thin border and a soft shadow.
Item {
    id: panel
    property Item backdrop
    property real radius: 16
    property color fill: home.glass.fill
    property color border: home.glass.border
    property real borderWidth: home.glass.borderWidth
    property real blurSigma: home.glass.blurSigma
    property color shadowColor: home.glass.shadow
    property real shadowOffsetY: home.glass.shadowOffsetY
    property real shadowBlur: home.glass.shadowBlur

    SoftShadow {
        anchors.fill: parent
        anchors.topMargin: panel.shadowOffsetY
        anchors.bottomMargin: -panel.shadowOffsetY
        radius: panel.radius
        blur: panel.shadowBlur
        color: panel.shadowColor
    }

    Item {
        anchors.fill: parent
        visible: panel.backdrop !== null
        ShaderEffectSource {
            id: behind
            anchors.fill: parent
            sourceItem: panel.backdrop
            live: true
            hideSource: false
            visible: false
            // Rendered at the resolution the blur starts from, not the screen's.
            textureSize: Qt.size(Math.max(1, Math.ceil(width * frosted.devicePixelRatio / frosted.coreScale)),
                                 Math.max(1, Math.ceil(height * frosted.devicePixelRatio / frosted.coreScale)))
            // Reads the panel's place so that a moved panel blurs what is behind it now.
            sourceRect: {
                if (!panel.backdrop) return Qt.rect(0, 0, 0, 0);
                const moved = panel.x + panel.y + panel.parent.x + panel.parent.y + panel.width + panel.height;
                return panel.mapToItem(panel.backdrop, 0, 0, panel.width, panel.height);
            }
        }
        SoftBlur {
            id: frosted
            anchors.fill: parent
            source: behind
            sigma: panel.blurSigma
            cornerRadius: panel.radius
            // Seen through the fill, so coarser levels do.
            coreTexels: 1.5
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: panel.radius
        color: panel.fill
        border.color: panel.border
        border.width: panel.borderWidth
    }

    // A press on the panel's own background stays with the panel: it must not select the
    // monitor card behind it.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }
}
