import QtQuick

// A layer effect that cuts the layered item to its rounded rectangle of `cornerRadius`.
ShaderEffect {
    property var source
    property real cornerRadius
    readonly property size pixelSize: Qt.size(width * Screen.devicePixelRatio, height * Screen.devicePixelRatio)
    readonly property real pixelRadius: cornerRadius * Screen.devicePixelRatio
    fragmentShader: "qrc:/qt/qml/Dravolin/shaders/rounded_mask.frag.qsb"
}
