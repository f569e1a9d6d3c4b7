import QtQuick
import QtQuick.Layouts
import Dravolin

// The PIP/PBP tab's note that a second picture keeps the screen in SDR for as long as it shows.
Rectangle {
    id: banner
    objectName: "hdrSdrAdvisory"
    implicitHeight: row.implicitHeight + 20
    radius: 10
    color: theme.alpha(theme.colors.tertiaryContainer, 0.55)
    border.width: 1
    border.color: theme.alpha(theme.colors.tertiary, 0.35)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8
        MaterialIcon {
            name: "info_outline"
            size: 18
            color: theme.colors.tertiary
            Layout.alignment: Qt.AlignTop
        }
        AppText {
            text: texts.pipPbpAdvisoryHdrSdrLimit
            font.pixelSize: 12
            color: theme.colors.onTertiaryContainer
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
}
