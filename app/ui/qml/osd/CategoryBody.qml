import QtQuick
import QtQuick.Controls
import Dravolin

// The setting rows of one tab, scrolling inside the card once they outgrow it.
ListView {
    id: list
    objectName: "categoryBody"
    property CategoryBodyModel body

    model: body
    clip: true
    implicitHeight: contentHeight + topMargin + bottomMargin
    topMargin: 14
    bottomMargin: 16
    spacing: 0
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: list.contentHeight > list.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

    delegate: Loader {
        id: slot
        required property int index
        required property var model
        width: ListView.view.width
        // Rows of a closed group take no room; the header's animation covers their going.
        height: model.shown ? implicitHeight : 0
        visible: model.shown
        sourceComponent: model.kind === CategoryBodyModel.SectionHeader ? sectionHeader
                       : model.kind === CategoryBodyModel.Group ? groupHeader : entryRow

        Component {
            id: sectionHeader
            AppText {
                leftPadding: 18
                topPadding: 10
                bottomPadding: 6
                text: slot.model.title
                font.pixelSize: 11
                font.weight: Font.Medium
                font.letterSpacing: 0.4
                color: theme.colors.onSurfaceVariant
            }
        }
        Component {
            id: groupHeader
            SubGroupHeader {
                title: slot.model.title
                open: slot.model.groupOpen
                toggleable: slot.model.toggleable
                onToggled: list.body.toggleGroup(slot.index)
            }
        }
        Component {
            id: entryRow
            VcpEntryRow {
                body: list.body
                item: slot.index
                row: slot.model
            }
        }
    }
}
