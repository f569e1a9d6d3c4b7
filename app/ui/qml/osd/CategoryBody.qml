import QtQuick
import QtQuick.Controls
import Dravolin

// The setting rows of one tab, scrolling inside the card once they outgrow it.
ListView {
    id: list
    objectName: "categoryBody"
    property SettingRowsModel body

    model: body
    clip: true
    implicitHeight: contentHeight + topMargin + bottomMargin
    topMargin: 14
    bottomMargin: 16
    spacing: 0
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: list.contentHeight > list.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

    // One line's part of a framed group: a rounded, bordered card that runs on past the line's
    // cut edges, so that the parts join into one frame around the group's rows.
    component FrameSlice: Item {
        property bool first
        property bool last
        readonly property real overrun: 20
        x: 10
        y: first ? 4 : 0
        z: -1
        width: parent.width - 20
        height: parent.height - y - (last ? 4 : 0)
        clip: true
        Rectangle {
            y: parent.first ? 0 : -parent.overrun
            width: parent.width
            height: parent.height + (parent.first ? 0 : parent.overrun) + (parent.last ? 0 : parent.overrun)
            radius: 12
            color: theme.alpha(theme.colors.surfaceContainerHigh, 0.5)
            border.width: 1
            border.color: theme.alpha(theme.colors.outlineVariant, 0.5)
        }
    }

    delegate: Loader {
        id: slot
        required property int index
        required property var model
        width: ListView.view.width
        // Rows of a closed group fold away over 200 ms, clipped. A frame closes below its last row.
        height: model.shown ? implicitHeight + (model.framed && model.groupEnd ? 12 : 0) : 0
        Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        clip: height < implicitHeight
        visible: height > 0

        // The group's card continues behind its rows and rounds off below the last one.
        Rectangle {
            visible: slot.model.inGroup && !slot.model.framed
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
        FrameSlice {
            visible: slot.model.framed
            first: slot.model.kind === SettingRowsModel.Group
            last: slot.model.groupEnd
        }
        sourceComponent: model.kind === SettingRowsModel.SectionHeader ? sectionHeader
                       : model.kind === SettingRowsModel.Group ? (model.framed ? frameTop : groupHeader) : entryRow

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
            id: frameTop
            Item { implicitHeight: 12 }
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
