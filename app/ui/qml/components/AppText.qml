import QtQuick

// Text in the interface's font chain and the theme's on-surface colour.
Text {
    font.family: l10n.fontFamily
    font.pixelSize: 14
    color: theme.colors.onSurface
    elide: Text.ElideRight
}
