import QtQuick
import QtQuick.Layouts
import Dravolin

// The monitor's OSD language: a chip with the current language, always selected, and a button
// opening a menu of the others, each in its own language.
RowLayout {
    id: selector
    objectName: "languageSelector"
    property string current
    property var others
    signal chosen(int value)

    spacing: 6
    Rectangle {
        objectName: "currentLanguage"
        implicitWidth: chipRow.implicitWidth + 24
        implicitHeight: 30
        radius: 8
        color: theme.colors.secondaryContainer
        RowLayout {
            id: chipRow
            anchors.centerIn: parent
            spacing: 6
            MaterialIcon { name: "translate"; size: 16; color: theme.colors.onSecondaryContainer }
            AppText {
                text: selector.current
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: theme.colors.onSecondaryContainer
            }
        }
    }
    Rectangle {
        id: moreButton
        objectName: "otherLanguages"
        visible: selector.others.length > 0
        implicitWidth: 32
        implicitHeight: 30
        radius: 8
        color: moreHover.hovered ? theme.alpha(theme.colors.onSurface, 0.08) : "transparent"
        border.width: 1
        border.color: theme.colors.outlineVariant
        MaterialIcon { anchors.centerIn: parent; name: "more_horiz"; size: 18; color: theme.colors.onSurfaceVariant }
        HoverHandler { id: moreHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: menu.open() }
        MenuPopup {
            id: menu
            itemObjectNamePrefix: "language-"
            items: selector.others.map((option) => ({ key: String(option.value), label: option.name }))
            onChosen: (key) => selector.chosen(Number(key))
        }
    }
    Item { Layout.fillWidth: true }  // keeps the row at the left
}
