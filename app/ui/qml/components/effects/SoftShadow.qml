import QtQuick

// The soft shadow or glow of a rounded rectangle the size of this item, drawn from the shape
// alone: full strength well inside it, fading to nothing `radius` + `blur` past its edges.
Item {
    id: root
    property real radius
    property real blur
    property color color

    ShaderEffect {
        readonly property real reach: root.radius + root.blur
        readonly property color color: root.color
        readonly property size shapeSize: Qt.size(root.width, root.height)
        readonly property real radius: root.radius
        readonly property real blur: root.blur
        x: -reach
        y: -reach
        width: root.width + 2 * reach
        height: root.height + 2 * reach
        fragmentShader: "qrc:/qt/qml/Dravolin/shaders/soft_shadow.frag.qsb"
    }
}
