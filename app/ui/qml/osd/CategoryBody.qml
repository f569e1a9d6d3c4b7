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
        // Rows of a closed group fold away over 200 ms, clipped.
        height: model.shown ? implicitHeight : 0
        Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        clip: height < implicitHeight
        visible: height > 0

        // The group's card continues behind its rows and rounds off below the last one.
        Rectangle {
            visible: slot.model.inGroup
            z: -1
            x: 12
            width: parent.width - 24
            height: parent.height - (slot.model.groupEnd ? 4 : 0)
            color: theme.alpha(theme.colors.surfaceContainerHigh, 0.5)
            radius: slot.model.groupEnd ? 12 : 0
            Rectangle {  // square top corners: the card goes on above
                visible: slot.model.groupEnd
                width: parent.width
                height: Math.min(12, parent.height)
                color: parent.color
            }
        }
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
