import QtQuick

// `source` recoloured: `color`'s alpha says how much of it replaces the source's own colours;
// the source's alpha is kept.
ShaderEffect {
    property var source
    property color color
    fragmentShader: "qrc:/qt/qml/Dravolin/shaders/tint.frag.qsb"
}
