import QtQuick
import QtQuick.Layouts
import Dravolin

// The draggable glass card with the selected monitor's brightness, contrast and (for the
// maker's models) input source. It grows out of the rail's quick-settings button when shown and
// shrinks back into it when hidden.
GlassPanel {
    id: card
    objectName: "quickSettingsCard"
    property real sceneWidth
    property real sceneHeight
    property real topInset

    readonly property point anchorPoint: home.quickButtonCenter(sceneWidth, sceneHeight)
    readonly property var placed: {
        quickSettings.positionRevision;
        return quickSettings.place(sceneWidth, sceneHeight, anchorPoint.x, anchorPoint.y, topInset);
    }

    // Runs linearly; the reveal follows it ease-out when opening and ease-in when closing.
    property real progress: quickSettings.visible ? 1 : 0
    Behavior on progress { NumberAnimation { duration: 280 } }
    readonly property real animation: quickSettings.visible ? 1 - Math.pow(1 - progress, 3) : Math.pow(progress, 3)
    readonly property real reveal: quickSettings.reveal(animation)

    x: placed.x
    y: placed.y
    width: 360
    height: column.implicitHeight
    radius: 16
    fill: theme.dark ? theme.alpha(theme.colors.surface, 0.78) : theme.alpha(theme.colors.surfaceContainerHighest, 0.92)
    border: theme.dark ? theme.alpha(theme.colors.outlineVariant, 0.5) : theme.alpha(theme.colors.outline, 0.45)
    shadowColor: Qt.rgba(0, 0, 0, theme.dark ? 0.25 : 0.18)
    opacity: reveal
    visible: reveal > 0
    enabled: quickSettings.acceptsPointer(animation)
    transform: Scale {
        origin.x: card.placed.originX
        origin.y: card.placed.originY
        xScale: card.reveal
        yScale: card.reveal
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        // Title bar: the handle the card is dragged by.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            DragHandler {
                id: drag
                target: null
                cursorShape: Qt.SizeAllCursor
                property vector2d last
                onActiveChanged: last = Qt.vector2d(0, 0)
                onTranslationChanged: {
                    quickSettings.drag(translation.x - last.x, translation.y - last.y,
                                       card.sceneWidth, card.sceneHeight, card.topInset);
                    last = translation;
                }
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 10
                spacing: 8
                MaterialIcon { name: "tune"; size: 18; color: theme.colors.primary }
                AppText {
                    text: texts.quickSettingsTitle
                    font.pixelSize: 14
                    font.bold: true
                    Layout.fillWidth: true
                }
                ProfilesButton {
                    objectName: "profilesButton"
                    visible: quickSettings.bodyKind === QuickSettingsModel.Controls && profiles.available
                    onTapped: profilesPanel.open()
                }
                MaterialIcon {
                    name: "drag_indicator"
                    size: 18
                    color: theme.colors.onSurfaceVariant
                    HoverHandler { id: handleHover }
                    DelayedToolTip { text: texts.quickSettingsDragHint; shown: handleHover.hovered; delay: 500 }
                }
                Rectangle {
                    objectName: "quickSettingsMinimize"
                    width: 28
                    height: 28
                    radius: 14
                    color: minimizeHover.hovered ? theme.alpha(theme.colors.onSurface, 0.08) : "transparent"
                    MaterialIcon { anchors.centerIn: parent; name: "close"; size: 18; color: theme.colors.onSurfaceVariant }
                    HoverHandler { id: minimizeHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: quickSettings.hide() }
                    DelayedToolTip { text: texts.quickSettingsMinimize; shown: minimizeHover.hovered; delay: 500 }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: theme.alpha(theme.colors.outlineVariant, 0.6)
        }
        ProfilesPanel {
            id: profilesPanel
            y: 52
            monitorName: quickSettings.monitorName
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12

            AppText {
                visible: quickSettings.bodyKind === QuickSettingsModel.NoMonitor
                text: texts.quickSettingsNoMonitor
                color: theme.colors.onSurfaceVariant
            }
            RowLayout {
                visible: quickSettings.bodyKind !== QuickSettingsModel.NoMonitor
                spacing: 8
                Layout.fillWidth: true
                AppText {
                    objectName: "quickSettingsMonitorName"
                    text: quickSettings.monitorName
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    Layout.maximumWidth: 250
                }
                Pill {
                    visible: quickSettings.monitorPrimary
                    text: texts.engPrimaryBadge
                    fontSize: 9
                    color: theme.colors.primary
                    foreground: theme.colors.onPrimary
                }
                Item { Layout.fillWidth: true }
            }
            DdcCiNotice {
                visible: quickSettings.bodyKind === QuickSettingsModel.DdcCiUnavailable
                Layout.fillWidth: true
            }
            Repeater {
                model: quickSettings.rows
                delegate: Loader {
                    id: rowLoader
                    required property var model
                    required property int index
                    objectName: "quickRow-" + model.code
                    Layout.fillWidth: true
                    // The profiles panel lies over the rows; a click on it must not reach them.
                    enabled: !profilesPanel.visible
                    sourceComponent: model.slider ? sliderRow : entryRow
                    Component {
                        id: sliderRow
                        QuickSliderRow { body: quickSettings.rows; item: rowLoader.index; row: rowLoader.model }
                    }
                    Component {
                        id: entryRow
                        VcpEntryRow { body: quickSettings.rows; item: rowLoader.index; row: rowLoader.model; inset: 0 }
                    }
                }
            }
            // Linking needs at least two monitors that answer DDC/CI.
            LinkedBrightnessSection {
                visible: linkedBrightness.monitors.length > 1
                Layout.fillWidth: true
            }
        }
    }
}
