import QtQuick
import QtQuick.Layouts

// A filled Material 3 card holding one section of a page, headed by `title`.
Rectangle {
    id: card
    property string title
    default property alias content: body.data

    radius: 12
    color: theme.colors.surfaceContainerLow
    border.color: theme.colors.outlineVariant
    border.width: 1
    implicitHeight: column.implicitHeight + 40

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16
        AppText {
            text: card.title
            font.pixelSize: 16
            font.weight: Font.DemiBold
            Layout.fillWidth: true
        }
        ColumnLayout {
            id: body
            spacing: 12
            Layout.fillWidth: true
        }
    }
}
