import QtQuick
import QtQuick.Layouts
import Dravolin

// Six or more choices: a drop-down showing the current choice (the first when the value
// matches none, without writing it) and a menu of all of them.
Rectangle {
    id: dropdown
    objectName: "dropdownOptions"
    property var options
    property int value
    signal chosen(int value)

    readonly property var current: {
        for (const option of options) {
            if (option.value === value) return option;
        }
        return options.length > 0 ? options[0] : null;
    }

    implicitWidth: Math.min(280, shown.implicitWidth + 48)
    implicitHeight: 32
    radius: 8
    color: hover.hovered ? theme.alpha(theme.colors.onSurface, 0.06) : "transparent"
    border.width: 1
    border.color: theme.colors.outlineVariant

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 6
        AppText {
            id: shown
            text: dropdown.current ? dropdown.current.label : ""
            font.pixelSize: 12
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        MaterialIcon { name: "arrow_drop_down"; size: 20; color: theme.colors.onSurfaceVariant }
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: menu.open() }

    MenuPopup {
        id: menu
        itemObjectNamePrefix: "option-"
        items: dropdown.options.map((option) => ({ key: String(option.value), label: option.label }))
        onChosen: (key) => dropdown.chosen(Number(key))
    }
}
