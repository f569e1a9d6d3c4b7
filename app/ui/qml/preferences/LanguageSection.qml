import QtQuick
import QtQuick.Layouts
import Dravolin

// Follow the system or the language chosen last; "More languages" offers all the others.
SectionCard {
    title: texts.preferencesLanguage

    RowLayout {
        spacing: 8
        SegmentedButtons {
            objectName: "languageSelector"
            segments: [
                { key: "system", label: preferences.language.systemLabel, icon: "settings_suggest" },
                { key: "chosen", label: preferences.language.chosenLabel, icon: "translate" }
            ]
            selectedKey: preferences.language.systemSelected ? "system" : "chosen"
            onChosen: (key) => key === "system" ? preferences.selectSystemLanguage() : preferences.selectLastLanguage()
        }
        Rectangle {
            id: moreButton
            objectName: "moreLanguagesButton"
            width: 40
            height: 40
            radius: 20
            color: moreHover.hovered ? theme.alpha(theme.colors.onSurface, 0.08) : "transparent"
            MaterialIcon { anchors.centerIn: parent; name: "more_horiz"; size: 24 }
            HoverHandler { id: moreHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: languageMenu.open() }
            DelayedToolTip { text: texts.languageMoreTooltip; shown: moreHover.hovered && !languageMenu.visible; delay: 500 }

            MenuPopup {
                id: languageMenu
                objectName: "languageMenu"
                itemObjectNamePrefix: "language_"
                items: preferences.languageMenu.map(language => ({ key: language.tag, label: language.label }))
                onChosen: (tag) => preferences.selectMenuLanguage(tag)
            }
        }
    }
}
