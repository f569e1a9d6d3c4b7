import QtQuick

// A stadium-shaped label: 10-pixel bold text spaced 0.4, inner margin 8 × 3.
Rectangle {
    id: pill
    property alias text: label.text
    property color foreground
    property real fontSize: 10

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    radius: height / 2

    AppText {
        id: label
        anchors.centerIn: parent
        font.pixelSize: pill.fontSize
        font.bold: true
        font.letterSpacing: 0.4
        color: pill.foreground
    }
}
