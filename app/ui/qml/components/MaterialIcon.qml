import QtQuick

// A Material Icons glyph, addressed by its ligature name ("settings", "grid_view"), filled or
// outlined.
Text {
    property string name
    property bool outlined: false
    property real size: 24

    text: name
    font.family: outlined ? "Material Icons Outlined" : "Material Icons"
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: theme.colors.onSurface
    renderType: Text.QtRendering
}
