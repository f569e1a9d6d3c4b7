import QtQuick
import Dravolin

// The selected monitor's picture presets at the top of the scene, in a stadium-shaped glass
// panel: a spinner while the image mode is read, "Read failed" with the reason under the
// pointer, or one segment per preset, scrolling sideways when they do not fit.
GlassPanel {
    id: bar
    objectName: "imageModeBar"
    property ImageModeBarModel model
    property real maximumWidth
    readonly property real padding: 6

    visible: model !== null
    width: Math.min(content.implicitWidth + 2 * padding, maximumWidth)
    height: content.implicitHeight + 2 * padding
    radius: height / 2

    Item {
        id: content
        readonly property int phase: bar.model ? bar.model.state : ImageModeBarModel.Loading
        implicitWidth: phase === ImageModeBarModel.Presets ? presets.implicitWidth
                     : phase === ImageModeBarModel.ReadFailed ? Math.max(120, failed.implicitWidth + 24) : 120
        implicitHeight: 32
        anchors.fill: parent
        anchors.margins: bar.padding

        Spinner {
            anchors.centerIn: parent
            visible: content.phase === ImageModeBarModel.Loading
            diameter: 16
            strokeWidth: 2
            color: theme.colors.onSurfaceVariant
        }

        AppText {
            id: failed
            objectName: "imageModeReadFailed"
            anchors.centerIn: parent
            visible: content.phase === ImageModeBarModel.ReadFailed
            text: texts.quickSettingsReadFailed
            font.pixelSize: 12
            color: theme.colors.error
            HoverHandler { id: failedHover }
            DelayedToolTip {
                shown: failedHover.hovered
                text: bar.model ? bar.model.errorText : ""
            }
        }

        Flickable {
            anchors.fill: parent
            visible: content.phase === ImageModeBarModel.Presets
            contentWidth: presets.implicitWidth
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            clip: true
            SegmentedButtons {
                id: presets
                objectName: "imageModePresets"
                compact: true
                height: parent.height
                segments: bar.model ? bar.model.options.map(option => ({ key: option.id, label: option.label })) : []
                selectedKey: bar.model ? bar.model.selectedId : ""
                onChosen: (key) => bar.model.select(key)
            }
        }
    }
}
