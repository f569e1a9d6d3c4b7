import QtQuick
import Qt5Compat.GraphicalEffects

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

    RectangularGlow {
        anchors.fill: parent
        anchors.topMargin: panel.shadowOffsetY
        anchors.bottomMargin: -panel.shadowOffsetY
        glowRadius: panel.shadowBlur / 2
        spread: 0
        cornerRadius: panel.radius + glowRadius
        color: panel.shadowColor
    }

    Item {
        id: frosted
        anchors.fill: parent
        visible: panel.backdrop !== null
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: frosted.width
                height: frosted.height
                radius: panel.radius
            }
        }
        ShaderEffectSource {
            id: behind
            anchors.fill: parent
            sourceItem: panel.backdrop
            live: true
            hideSource: false
            visible: false
            // Reads the panel's place so that a moved panel blurs what is behind it now.
            sourceRect: {
                if (!panel.backdrop) return Qt.rect(0, 0, 0, 0);
                const moved = panel.x + panel.y + panel.parent.x + panel.parent.y + panel.width + panel.height;
                return panel.mapToItem(panel.backdrop, 0, 0, panel.width, panel.height);
            }
        }
        FastBlur {
            anchors.fill: parent
            source: behind
            radius: panel.blurSigma * 2.5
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
