import QtQuick
import Dravolin

// A card's message where it has no rows.
Item {
    property alias text: message.text
    implicitHeight: message.implicitHeight + 32
    AppText {
        id: message
        objectName: "emptyBody"
        anchors.fill: parent
        anchors.margins: 16
        font.pixelSize: 13
        color: theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
    }
}
