import QtQuick

// The yardstick: a Qt Quick window with one text, nothing else.
Rectangle {
    color: "white"
    Text {
        anchors.centerIn: parent
        text: "Dravolin"
        font.pixelSize: 24
    }
}
