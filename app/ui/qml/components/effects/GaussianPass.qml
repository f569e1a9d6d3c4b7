import QtQuick

// One direction of a separable Gaussian blur, rendered into a texture of `pixelSize` for the
// next step: `sourceRect` of `source` (in its texture coordinates, possibly reaching past its
// edges) blurred by `sigma` of this pass's texels.
ShaderEffectSource {
    id: pass
    property var source
    property rect sourceRect: Qt.rect(0, 0, 1, 1)
    property size pixelSize
    property bool horizontal
    property real sigma
    property bool transparentBorder

    visible: false
    hideSource: true
    smooth: true
    sourceItem: blur
    textureSize: pixelSize

    ShaderEffect {
        id: blur
        readonly property var source: pass.source
        readonly property rect sourceRect: pass.sourceRect
        readonly property point texelStep: pass.horizontal ? Qt.point(pass.sourceRect.width / pass.pixelSize.width, 0)
                                                           : Qt.point(0, pass.sourceRect.height / pass.pixelSize.height)
        readonly property real sigma: pass.sigma
        // Uniforms take numbers, not booleans.
        readonly property real transparentBorder: pass.transparentBorder ? 1 : 0
        width: pass.pixelSize.width
        height: pass.pixelSize.height
        fragmentShader: "qrc:/qt/qml/Dravolin/shaders/gaussian_pass.frag.qsb"
    }
}
