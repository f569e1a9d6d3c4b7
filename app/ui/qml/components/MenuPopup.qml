import QtQuick
import QtQuick.Controls

// A Material 3 menu that opens below its parent (16-pixel corners, 48-pixel items). Where the
// items do not fit between the parent and the window's bottom edge, the list scrolls and shows
// its scroll bar. Choosing an item closes the menu before `chosen` is reported, so whatever the
// choice changes (even the menu's own items) happens with the menu gone.
Popup {
    id: menu
    // Each item: { key, label }.
    property var items: []
    property string itemObjectNamePrefix: ""
    // Keeps this far from the window's edges.
    property real edgeMargin: 8
    signal chosen(string key)

    readonly property real itemHeight: 48
    readonly property real contentHeightNeeded: items.length * itemHeight + topPadding + bottomPadding
    property real spaceBelow: contentHeightNeeded

    readonly property real gap: 4
    y: parent ? parent.height + gap : 0
    width: 240
    height: Math.min(contentHeightNeeded, spaceBelow)
    padding: 8
    // Stays where it opened, below its parent, rather than being pushed over the title bar.
    margins: -1
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onAboutToShow: {
        const window = parent.Window.window;
        const top = parent.mapToItem(null, 0, parent.height + gap).y;
        spaceBelow = Math.max(itemHeight * 3 + topPadding + bottomPadding,
                              (window ? window.height : top + contentHeightNeeded) - top - edgeMargin);
        list.positionViewAtBeginning();
    }

    background: Rectangle {
        radius: 16
        color: theme.colors.surfaceContainer
        border.color: theme.colors.outlineVariant
    }

    contentItem: ListView {
        id: list
        objectName: "menuList"
        clip: true
        model: menu.items
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            objectName: "menuScrollBar"
            policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
        delegate: Rectangle {
            id: item
            required property var modelData
            objectName: menu.itemObjectNamePrefix + modelData.key
            width: ListView.view.width
            height: menu.itemHeight
            radius: 8
            color: itemHover.hovered ? theme.alpha(theme.colors.onSurface, 0.08) : "transparent"
            AppText {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                text: item.modelData.label
                font.pixelSize: 14
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            HoverHandler { id: itemHover; cursorShape: Qt.PointingHandCursor }
            TapHandler {
                onTapped: {
                    const key = item.modelData.key;
                    menu.close();
                    menu.chosen(key);
                }
            }
        }
    }
}
