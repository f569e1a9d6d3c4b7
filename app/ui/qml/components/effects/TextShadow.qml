import QtQuick

// A soft drop shadow of what `source` draws (texts, icons), in `color`: its coverage blurred
// by `sigma` and moved by the offsets. `source` is a layered item (a texture provider); place
// the shadow just before it with the same geometry, so that it lies under it. It is blurred in
// two passes, across into a texture and down as it is drawn.
Item {
    id: root
    property Item source
    property color color
    property real sigma
    property real horizontalOffset: 0
    property real verticalOffset: 0

    readonly property real devicePixelRatio: Screen.devicePixelRatio
    readonly property real padding: Math.ceil(3 * sigma)
    readonly property size pixelSize: Qt.size(Math.max(1, Math.ceil((width + 2 * padding) * devicePixelRatio)),
                                              Math.max(1, Math.ceil((height + 2 * padding) * devicePixelRatio)))
    readonly property real texelSigma: sigma * devicePixelRatio
    readonly property real sourceWidth: Math.max(1, width)
    readonly property real sourceHeight: Math.max(1, height)

    GaussianPass {
        id: across
        source: root.source
        sourceRect: Qt.rect(-root.padding / root.sourceWidth, -root.padding / root.sourceHeight,
                            (root.width + 2 * root.padding) / root.sourceWidth,
                            (root.height + 2 * root.padding) / root.sourceHeight)
        pixelSize: root.pixelSize
        horizontal: true
        sigma: root.texelSigma
        transparentBorder: true
    }
    ShaderEffect {
        readonly property var source: across
        readonly property color color: root.color
        readonly property point texelStep: Qt.point(0, 1 / root.pixelSize.height)
        readonly property real sigma: root.texelSigma
        x: root.horizontalOffset - root.padding
        y: root.verticalOffset - root.padding
        width: root.width + 2 * root.padding
        height: root.height + 2 * root.padding
        fragmentShader: "qrc:/qt/qml/Dravolin/shaders/shadow_pass.frag.qsb"
    }
}
