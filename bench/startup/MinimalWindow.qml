import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes

// The yardstick: a Qt Quick window with one text, loading the Qt modules the application loads.
Rectangle {
    color: "white"
    Text {
        anchors.centerIn: parent
        text: "Dravolin"
        font.pixelSize: 24
    }
}
