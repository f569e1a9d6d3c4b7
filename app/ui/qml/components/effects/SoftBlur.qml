import QtQuick

// A blur with a crisp core and a wide halo, the look of frosted glass: 46 % of it is a
// Gaussian of 0.26 `sigma`, the rest one of 0.86 `sigma`. Both are computed at reduced
// resolution (a few texels per sigma are enough for a blur this soft) and only when the source
// changes; drawing the result costs two texture reads per pixel. `source` is any texture
// provider covering the item. With `transparentBorder` the source counts as transparent past its
// edges and the blur spreads beyond the item; otherwise its edge pixels repeat and the blur stays
// inside. The result can be recoloured (`tint`, as the tint effect does: blurring and recolouring
// commute, so a changing tint never blurs again) and cut to the item's rounded rectangle
// (`cornerRadius` of 0 or more).
Item {
    id: root
    property var source
    property real sigma
    property bool transparentBorder: false
    property color tint: "transparent"
    property real cornerRadius: -1
    // How many texels the core's sigma spans on the level it is computed at (the halo's, 5/3 of
    // that). Fewer save memory where the blur is seen through a fill.
    property real coreTexels: 3

    readonly property real devicePixelRatio: Screen.devicePixelRatio
    readonly property real coreSigma: 0.26 * sigma * devicePixelRatio
    readonly property real haloSigma: 0.86 * sigma * devicePixelRatio
    // Device pixels per texel of each level: a power of two that leaves `coreTexels` or more to
    // the core's sigma and 5/3 of that to the halo's (coarser levels show their texels as the
    // result is scaled up).
    readonly property real coreScale: levelScale(coreSigma / coreTexels)
    readonly property real haloScale: Math.max(coreScale, levelScale(haloSigma / (coreTexels * 5 / 3)))
    readonly property real padding: transparentBorder ? Math.ceil(3 * haloSigma / devicePixelRatio) : 0
    readonly property real paddedWidth: width + 2 * padding
    readonly property real paddedHeight: height + 2 * padding
    readonly property real sourceWidth: Math.max(1, width)
    readonly property real sourceHeight: Math.max(1, height)
    readonly property size corePixels: levelSize(coreScale)
    readonly property size haloPixels: levelSize(haloScale)

    function levelScale(ratio) {
        return ratio < 2 ? 1 : Math.pow(2, Math.floor(Math.log(ratio) / Math.LN2));
    }
    function levelSize(scale) {
        return Qt.size(Math.max(1, Math.ceil(paddedWidth * devicePixelRatio / scale)),
                       Math.max(1, Math.ceil(paddedHeight * devicePixelRatio / scale)));
    }

    GaussianPass {
        id: coreAcross
        source: root.source
        sourceRect: Qt.rect(-root.padding / root.sourceWidth, -root.padding / root.sourceHeight,
                            root.paddedWidth / root.sourceWidth, root.paddedHeight / root.sourceHeight)
        transparentBorder: root.transparentBorder
        pixelSize: root.corePixels
        horizontal: true
        sigma: root.coreSigma / root.coreScale
    }
    GaussianPass {
        id: coreLevel
        source: coreAcross
        pixelSize: root.corePixels
        sigma: root.coreSigma / root.coreScale
    }
    // The halo blurs the core further, by what it lacks of the halo's sigma.
    GaussianPass {
        id: haloAcross
        source: coreLevel
        pixelSize: root.haloPixels
        horizontal: true
        sigma: Math.sqrt(root.haloSigma * root.haloSigma - root.coreSigma * root.coreSigma) / root.haloScale
    }
    GaussianPass {
        id: haloLevel
        source: haloAcross
        pixelSize: root.haloPixels
        sigma: haloAcross.sigma
    }

    ShaderEffect {
        x: -root.padding
        y: -root.padding
        width: root.paddedWidth
        height: root.paddedHeight
        readonly property var core: coreLevel
        readonly property var halo: haloLevel
        readonly property real coreWeight: 0.46
        readonly property color tint: root.tint
        readonly property size pixelSize: Qt.size(width * root.devicePixelRatio, height * root.devicePixelRatio)
        readonly property real clipRadius: root.cornerRadius < 0 ? -1 : root.cornerRadius * root.devicePixelRatio
        fragmentShader: "qrc:/qt/qml/Dravolin/shaders/soft_blur_combine.frag.qsb"
    }
}
