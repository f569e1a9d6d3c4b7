import QtQuick

// Pressing and dragging moves the window; a double click toggles maximize. Where the window
// system cannot move the window (a bare X server) the window follows the pointer itself.
Item {
    id: area
    property point pressedAt
    property bool manual: false

    DragHandler {
        target: null
        dragThreshold: 2
        onActiveChanged: {
            if (!active) { area.manual = false; return; }
            area.manual = !shell.startWindowDrag();
            area.pressedAt = centroid.scenePressPosition;
        }
        onTranslationChanged: {
            if (!area.manual) return;
            const window = area.Window.window;
            window.x += centroid.scenePosition.x - area.pressedAt.x;
            window.y += centroid.scenePosition.y - area.pressedAt.y;
        }
    }
    TapHandler {
        onDoubleTapped: shell.toggleMaximize()
    }
}
