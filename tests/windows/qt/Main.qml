import QtQuick
import QtQuick.Controls.Basic

// Three known colours at known places, which main.cpp reads back from the rendered frame.
Rectangle {
    width: 320
    height: 200
    color: "#202830"

    Rectangle {
        x: 20; y: 20; width: 120; height: 80
        color: "#e04030"
    }
    ShaderEffect {
        x: 180; y: 20; width: 120; height: 80
        property color tint: "#30c050"
        fragmentShader: "qrc:/tint.frag.qsb"
    }
    Button {
        x: 20; y: 130; width: 160; height: 50
        text: "Qt Quick on wine"
    }
    Text {
        x: 200; y: 140
        color: "white"
        text: "Äpfel 12°"
        font.pixelSize: 18
    }
}
