import QtQuick
import QtQuick.Shapes

// A circular progress indicator: a rotating three-quarter arc.
Item {
    id: spinner
    property real diameter: 20
    property real strokeWidth: 2.5
    property color color: theme.colors.primary

    implicitWidth: diameter
    implicitHeight: diameter

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: spinner.color
            strokeWidth: spinner.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: spinner.diameter / 2
                centerY: spinner.diameter / 2
                radiusX: (spinner.diameter - spinner.strokeWidth) / 2
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: spinner.visible
        }
    }
}
