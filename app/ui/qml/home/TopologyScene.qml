import QtQuick
import Dravolin

// The monitors as perspective cards around the selected one, with the quick settings card, the
// side rail, the tab bar, the open tab's card and the image mode bar on top, in that order (the
// tab cards and the bar are raised by `z`). The mouse wheel steps through the stacks of the row.
Item {
    id: scene
    clip: true
    // What the glass panels blur, for panels made inside delegates (where `backdrop` would
    // name their own property).
    readonly property Item blurSource: backdrop

    // Everything the glass panels blur: the background and the cards.
    Item {
        id: backdrop
        anchors.fill: parent
        SceneBackground { anchors.fill: parent }
        Repeater {
            model: home.cards
            delegate: MonitorCard {
                x: (scene.width - width) / 2
                y: (scene.height - height) / 2
            }
        }
    }

    WheelHandler {
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: (event) => home.wheel(event.angleDelta.y, event.pixelDelta.y)
    }

    // One card per tab the selected monitor offers; the open tab's card is shown. Counted
    // rather than bound to the tab list, which changes with every opening: the cards must stay
    // to animate. A card is made when its tab first opens, and kept.
    Repeater {
        model: home.tabs.length
        delegate: Loader {
            id: slot
            z: 1  // above the quick settings card, the rail and the tab bar
            required property int index
            readonly property var entry: home.tabs[index] || {}
            readonly property int tab: entry.tab === undefined ? -1 : entry.tab
            // Whether the tab was open when this slot was made, taken once before the card.
            property bool openWhenMade: false
            property bool made: false
            Component.onCompleted: {
                openWhenMade = osdCards.openTab === tab;
                made = true;
            }
            active: made && (osdCards.openTab === tab || item !== null)
            sourceComponent: OsdCategoryCard {
                startOpen: slot.openWhenMade
                backdrop: scene.blurSource
                tab: slot.tab
                title: slot.entry.label || ""
                icon: slot.entry.icon || ""
                iconOutlined: slot.entry.outlined || false
                sceneWidth: scene.width
                sceneHeight: scene.height
            }
        }
    }
    QuickSettingsCard {
        backdrop: backdrop
        sceneWidth: scene.width
        sceneHeight: scene.height
        topInset: home.quickSettingsTopInset
    }
    SideRail {
        x: 20
        anchors.verticalCenter: parent.verticalCenter
    }
    BottomTabs {
        backdrop: backdrop
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
    }
    ImageModeBar {
        z: 2  // above the open tab's card
        backdrop: backdrop
        model: home.imageModeBar
        maximumWidth: scene.width * 0.86
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 24
    }
}
