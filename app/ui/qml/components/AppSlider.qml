import QtQuick
import QtQuick.Controls
import Dravolin

// The application's slider: a 4-pixel track in the primary colour and an 18-pixel thumb with
// the Material hover and press halo.
Slider {
    id: slider
    background: Item {
        x: slider.leftPadding
        y: slider.topPadding + slider.availableHeight / 2 - 2
        width: slider.availableWidth
        height: 4
        Rectangle {
            anchors.fill: parent
            radius: 2
            color: theme.colors.secondaryContainer
        }
        Rectangle {
            width: slider.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: slider.enabled ? theme.colors.primary : theme.alpha(theme.colors.onSurface, 0.38)
        }
    }
    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        width: 18
        height: 18
        radius: 9
        color: slider.enabled ? theme.colors.primary : theme.alpha(theme.colors.onSurface, 0.38)
        Rectangle {
            anchors.centerIn: parent
            width: 36
            height: 36
            radius: 18
            color: theme.alpha(theme.colors.primary, slider.pressed ? 0.12 : slider.hovered ? 0.08 : 0)
        }
    }
}
