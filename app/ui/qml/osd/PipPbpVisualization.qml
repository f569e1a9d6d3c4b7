import QtQuick
import Dravolin

// The live diagram of the monitor's screen: one picture, a picture in the picture or two side
// by side, each labelled with its input; beside it, while a second picture shows, which input
// plays the sound and which USB port the KVM switch uses; and the button that swaps the two
// pictures. Everything is placed where the model says, for the room the panel leaves.
Item {
    id: root
    objectName: "pipPbpVisualization"
    property PipPbpVisualizationModel visualization

    readonly property bool pip: visualization !== null && visualization.mode === PipPbpVisualizationModel.Pip
    readonly property bool pbp: visualization !== null && visualization.mode === PipPbpVisualizationModel.Pbp

    function isLeft(corner) {
        return corner === PipPbpVisualizationModel.LeftTop || corner === PipPbpVisualizationModel.LeftBottom;
    }
    function isTop(corner) {
        return corner === PipPbpVisualizationModel.LeftTop || corner === PipPbpVisualizationModel.RightTop;
    }

    // A window's input, shrunk until it fits inside the window.
    component WindowLabel: AppText {
        anchors.fill: parent
        anchors.margins: 3
        font.pixelSize: 11
        font.weight: Font.DemiBold
        font.letterSpacing: 0.2
        fontSizeMode: Text.Fit
        minimumPixelSize: 5
        elide: Text.ElideNone
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    // An 18-pixel icon and its text, cut short when the panel is narrow.
    component InfoRow: Row {
        id: infoRow
        property string icon
        property string text
        spacing: 6
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: infoRow.icon === "pbpSplit" ? splitIcon : glyphIcon
            Component { id: splitIcon; PbpSplitIcon { size: 18; color: theme.colors.primary } }
            Component { id: glyphIcon; MaterialIcon { name: infoRow.icon; size: 18; color: theme.colors.primary } }
        }
        AppText {
            objectName: "infoText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, infoRow.width - 24)
            text: infoRow.text
            font.pixelSize: 11
            font.weight: Font.Medium
            color: theme.colors.onSurfaceVariant
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 12
        radius: 12
        color: theme.alpha(theme.colors.surfaceContainerHigh, 0.4)
        border.width: 1
        border.color: theme.alpha(theme.colors.outlineVariant, 0.5)

        Item {
            id: content
            anchors.fill: parent
            anchors.margins: 12
            Binding {
                target: root.visualization
                when: root.visualization !== null
                property: "area"
                value: Qt.size(content.width, content.height)
            }

            Rectangle {
                id: screen
                objectName: "screenDiagram"
                x: root.visualization ? root.visualization.screen.x : 0
                y: root.visualization ? root.visualization.screen.y : 0
                width: root.visualization ? root.visualization.screen.width : 0
                height: root.visualization ? root.visualization.screen.height : 0
                color: theme.colors.surface
                border.width: 1.5
                border.color: theme.colors.outline
                radius: 6

                // One picture: its input in the middle.
                Item {
                    visible: !root.pip && !root.pbp
                    anchors.fill: parent
                    WindowLabel { objectName: "mainLabel"; text: root.visualization ? root.visualization.mainLabel : "" }
                }

                // Two pictures side by side: the second one's half highlighted.
                Item {
                    visible: root.pbp
                    anchors.fill: parent
                    Item {
                        width: parent.width / 2
                        height: parent.height
                        WindowLabel { objectName: "pbpMainLabel"; text: root.visualization ? root.visualization.mainLabel : "" }
                    }
                    Rectangle {
                        objectName: "pbpSubWindow"
                        x: parent.width / 2
                        y: screen.border.width
                        width: parent.width / 2 - screen.border.width
                        height: parent.height - 2 * screen.border.width
                        radius: 5
                        color: theme.colors.primaryContainer
                        Rectangle {  // square left corners, where the split runs
                            width: parent.radius
                            height: parent.height
                            color: parent.color
                        }
                        Rectangle {  // the split
                            width: 1.5
                            height: parent.height
                            color: theme.colors.primary
                        }
                        WindowLabel {
                            objectName: "pbpSubLabel"
                            text: root.visualization ? root.visualization.subLabel : ""
                            color: theme.colors.onPrimaryContainer
                        }
                    }
                }

                // A picture in the picture: the window in its corner, the main input opposite.
                Item {
                    visible: root.pip
                    anchors.fill: parent
                    AppText {
                        objectName: "pipMainLabel"
                        readonly property int corner: root.visualization ? root.visualization.mainLabelCorner : 0
                        anchors.left: root.isLeft(corner) ? parent.left : undefined
                        anchors.right: root.isLeft(corner) ? undefined : parent.right
                        anchors.top: root.isTop(corner) ? parent.top : undefined
                        anchors.bottom: root.isTop(corner) ? undefined : parent.bottom
                        anchors.margins: 6
                        padding: 4
                        text: root.visualization ? root.visualization.mainLabel : ""
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        font.letterSpacing: 0.2
                    }
                    Rectangle {
                        objectName: "pipWindow"
                        x: root.visualization ? root.visualization.pipWindow.x : 0
                        y: root.visualization ? root.visualization.pipWindow.y : 0
                        width: root.visualization ? root.visualization.pipWindow.width : 0
                        height: root.visualization ? root.visualization.pipWindow.height : 0
                        radius: 4
                        color: theme.colors.primaryContainer
                        border.width: 1.5
                        border.color: theme.colors.primary
                        WindowLabel {
                            objectName: "pipSubLabel"
                            text: root.visualization ? root.visualization.subLabel : ""
                            color: theme.colors.onPrimaryContainer
                        }
                    }
                }
            }

            // What the second picture brings along: its mode, the sound's input, the KVM port.
            Column {
                objectName: "pipPbpInfoPanel"
                visible: root.pip || root.pbp
                x: root.visualization ? root.visualization.infoPanel.x : 0
                width: root.visualization ? root.visualization.infoPanel.width : 0
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Repeater {
                    model: root.visualization ? root.visualization.infoRows : []
                    InfoRow {
                        required property var modelData
                        objectName: "infoRow"
                        width: parent.width
                        icon: modelData.icon
                        text: modelData.text
                    }
                }
            }

            // Swaps the two pictures; dimmed and deaf to taps while there is only one.
            Item {
                visible: root.visualization !== null && root.visualization.hasSwap
                x: root.visualization ? root.visualization.swapColumn.x : 0
                width: root.visualization ? root.visualization.swapColumn.width : 0
                height: parent.height
                Rectangle {
                    id: swapButton
                    objectName: "pipPbpSwap"
                    readonly property bool active: root.visualization !== null && root.visualization.swapEnabled
                    anchors.centerIn: parent
                    width: 32
                    height: 32
                    radius: 16
                    color: theme.alpha(theme.colors.secondaryContainer, active ? 1 : 0.35)
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "swap_horiz"
                        size: 18
                        color: theme.colors.onSecondaryContainer
                        opacity: swapButton.active ? 1 : 0.4
                    }
                    HoverHandler { id: swapHover; cursorShape: swapButton.active ? Qt.PointingHandCursor : Qt.ArrowCursor }
                    TapHandler { enabled: swapButton.active; onTapped: root.visualization.swap() }
                    DelayedToolTip {
                        text: root.visualization ? root.visualization.swapToolTip : ""
                        shown: swapHover.hovered
                        delay: 500
                    }
                }
            }
        }
    }
}
