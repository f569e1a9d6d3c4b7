import QtQuick
import Dravolin

// The monitors as perspective cards around the selected one, with the side rail, the tab bar
// and the quick settings card on top. The mouse wheel steps through the stacks of the row.
Item {
    id: scene
    clip: true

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
}
