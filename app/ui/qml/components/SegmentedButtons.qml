import QtQuick
import QtQuick.Layouts
import Dravolin

// A Material 3 segmented button row with exactly one segment selected and no check mark.
// `segments`: [{ key, label, icon }]; choosing one emits `chosen(key)`. `compact` makes the
// small form that floats over the home scene: small labels, narrow margins, 32 high.
Rectangle {
    id: root
    property var segments: []
    property string selectedKey
    property bool compact: false
    signal chosen(string key)

    implicitHeight: compact ? 32 : 40
    implicitWidth: row.implicitWidth
    radius: height / 2
    color: "transparent"
    border.color: theme.colors.outline
    border.width: 1

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: 0
        // The end segments follow the stadium's rounded ends. The software renderer draws no
        // shader effects, and a layer with one would leave the row empty.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: RoundedMask {
            cornerRadius: root.radius
        }
        Repeater {
            model: root.segments
            delegate: Rectangle {
                id: segment
                required property var modelData
                required property int index
                readonly property bool selected: modelData.key === root.selectedKey
                // The end segments keep their label clear of the stadium's rounded ends, where
                // tall marks (Thai, Vietnamese) would otherwise be cut.
                readonly property real endInset: root.compact ? root.radius / 2 : 0
                readonly property bool first: index === 0
                readonly property bool last: index === root.segments.length - 1
                objectName: root.objectName + "_" + modelData.key
                Layout.fillHeight: true
                Layout.preferredWidth: content.implicitWidth + (root.compact ? 16 : 32)
                                       + (first ? endInset : 0) + (last ? endInset : 0)
                color: selected ? theme.colors.secondaryContainer
                                : hover.hovered ? theme.alpha(theme.colors.onSurface, 0.08) : "transparent"
                Behavior on color { ColorAnimation { duration: 150 } }
                Rectangle {
                    visible: segment.index > 0
                    width: 1
                    height: parent.height
                    color: theme.colors.outline
                }
                RowLayout {
                    id: content
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: ((segment.first ? 1 : 0) - (segment.last ? 1 : 0)) * segment.endInset / 2
                    spacing: 8
                    MaterialIcon {
                        visible: segment.modelData.icon !== undefined
                        name: segment.modelData.icon || ""
                        size: 18
                        color: segment.selected ? theme.colors.onSecondaryContainer : theme.colors.onSurface
                    }
                    AppText {
                        text: segment.modelData.label
                        font.pixelSize: root.compact ? 11 : 14
                        font.weight: Font.Medium
                        color: segment.selected ? theme.colors.onSecondaryContainer : theme.colors.onSurface
                    }
                }
                HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: root.chosen(segment.modelData.key) }
            }
        }
    }
}
