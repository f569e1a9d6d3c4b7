import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Dravolin

// The glass card of one home tab: it grows out of the tab's button when the tab opens and
// shrinks back into it when the tab closes, and holds the tab's setting rows for the selected
// monitor. Only one card is open at a time; while switching tabs both are briefly visible.
GlassPanel {
    id: card
    objectName: "osdCard-" + tab
    property int tab
    property string title
    property string icon
    property bool iconOutlined
    property real sceneWidth
    property real sceneHeight

    readonly property bool open: osdCards.openTab === tab
    property SettingRowsModel body: osdCards.body(tab)
    property PipPbpVisualizationModel visualization: osdCards.visualization(tab)
    Connections {
        target: osdCards
        function onBodiesChanged() {
            card.body = osdCards.body(card.tab);
            card.visualization = osdCards.visualization(card.tab);
        }
    }

    readonly property point anchorPoint: home.tabCenter(sceneWidth, sceneHeight, tab)
    readonly property var placed: osdCards.place(sceneWidth, sceneHeight, anchorPoint.x, anchorPoint.y)

    // A card made for a tab that was already open as the scene was made (a new selection) is
    // drawn open at once; one made because its tab just opened grows out of the button.
    property bool startOpen: false
    property real progress: startOpen && open ? 1 : 0
    Behavior on progress { NumberAnimation { duration: 280 } }
    Component.onCompleted: progress = Qt.binding(() => card.open ? 1 : 0)
    readonly property real animation: open ? 1 - Math.pow(1 - progress, 3) : Math.pow(progress, 3)
    readonly property real reveal: osdCards.reveal(animation)
    onProgressChanged: if (progress === 0 && !open) osdCards.release(tab)
    Component.onDestruction: osdCards.release(tab)

    x: placed.x
    y: placed.y
    width: 504
    height: column.implicitHeight
    radius: 20
    blurSigma: 14
    fill: theme.dark ? theme.alpha(theme.colors.surface, 0.82) : theme.alpha(theme.colors.surfaceContainerHighest, 0.94)
    border: theme.dark ? theme.alpha(theme.colors.outlineVariant, 0.5) : theme.alpha(theme.colors.outline, 0.45)
    shadowColor: Qt.rgba(0, 0, 0, theme.dark ? 0.30 : 0.20)
    shadowOffsetY: 10
    shadowBlur: 28
    opacity: reveal
    visible: reveal > 0
    enabled: osdCards.acceptsPointer(animation)
    transform: Scale {
        origin.x: card.placed.originX
        origin.y: card.placed.originY
        xScale: card.reveal
        yScale: card.reveal
    }

    ConfirmDialog {
        id: confirmation
        objectName: "osdConfirmDialog"
        property int item
        property int value
        onConfirmed: if (card.body) card.body.confirm(item, value)
    }
    Connections {
        target: card.body
        function onConfirmationRequested(item, value, title, message) {
            confirmation.item = item;
            confirmation.value = value;
            confirmation.title = title;
            confirmation.message = message;
            confirmation.open();
        }
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        RowLayout {
            id: titleBar
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            Layout.leftMargin: 18
            Layout.rightMargin: 12
            spacing: 10
            MaterialIcon { name: card.icon; outlined: card.iconOutlined; size: 20; color: theme.colors.primary }
            AppText {
                objectName: "osdCardTitle"
                text: card.title
                font.pixelSize: 15
                font.bold: true
                Layout.fillWidth: true
            }
            Rectangle {
                objectName: "osdCardClose"
                width: 28
                height: 28
                radius: 14
                color: closeHover.hovered ? theme.alpha(theme.colors.onSurface, 0.08) : "transparent"
                MaterialIcon { anchors.centerIn: parent; name: "close"; size: 18; color: theme.colors.onSurfaceVariant }
                HoverHandler { id: closeHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: osdCards.close() }
                DelayedToolTip { text: texts.quickSettingsMinimize; shown: closeHover.hovered; delay: 500 }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: theme.alpha(theme.colors.outlineVariant, 0.6)
        }
        EmptyBody {
            visible: !card.body || card.body.empty
            text: card.body ? texts.osdCardNoEntries : texts.quickSettingsNoMonitor
            Layout.fillWidth: true
        }
        Loader {
            readonly property real maxHeight: card.placed.maxHeight - titleBar.Layout.preferredHeight - 1
            active: card.body !== null && !card.body.empty
            visible: active
            sourceComponent: card.visualization ? pipPbpBody : categoryBody
            Layout.fillWidth: true
            // Taller bodies scroll inside the card; the PIP/PBP tab's diagram takes its share of
            // the whole card.
            Layout.preferredHeight: card.visualization ? maxHeight : Math.min(item ? item.implicitHeight : 0, maxHeight)
            Component { id: categoryBody; CategoryBody { body: card.body } }
            Component { id: pipPbpBody; PipPbpBody { body: card.body; visualization: card.visualization } }
        }
    }
}
