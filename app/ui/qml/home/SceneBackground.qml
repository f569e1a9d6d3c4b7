import QtQuick
import QtQuick.Shapes

// The scene's fill: the selected monitor's brand gradient corner to corner (two stops), or
// the theme's radial glow without a selection (three stops).
Shape {
    id: fill
    readonly property var look: home.background

    function stopAt(i) { return fill.look.stops[Math.min(i, fill.look.stops.length - 1)]; }

    ShapePath {
        strokeWidth: -1
        startX: 0; startY: 0
        PathLine { x: fill.width; y: 0 }
        PathLine { x: fill.width; y: fill.height }
        PathLine { x: 0; y: fill.height }
        PathLine { x: 0; y: 0 }
        fillGradient: fill.look.radial ? radial : linear
    }
    LinearGradient {
        id: linear
        x1: 0; y1: 0
        x2: fill.width; y2: fill.height
        GradientStop { position: 0; color: fill.stopAt(0).color }
        GradientStop { position: 1; color: fill.stopAt(1).color }
    }
    RadialGradient {
        id: radial
        centerX: fill.width / 2 * (1 + fill.look.centerX)
        centerY: fill.height / 2 * (1 + fill.look.centerY)
        focalX: centerX
        focalY: centerY
        centerRadius: fill.look.radius * Math.min(fill.width, fill.height)
        GradientStop { position: fill.stopAt(0).position; color: fill.stopAt(0).color }
        GradientStop { position: fill.stopAt(1).position; color: fill.stopAt(1).color }
        GradientStop { position: fill.stopAt(2).position; color: fill.stopAt(2).color }
    }
}
