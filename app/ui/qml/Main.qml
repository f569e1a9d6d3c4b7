import QtQuick
import QtQuick.Layouts
import Dravolin

// The window's content: title bar, breadcrumb bar, then the page of the current location.
// The preferences and hotkeys pages are built on their first visit; from then on every page
// stays alive, so each keeps its state while another is shown.
Rectangle {
    id: root
    color: theme.colors.surface

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        TitleBar { Layout.fillWidth: true }
        BreadcrumbBar { Layout.fillWidth: true }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: shell.pageKey === "preferences" ? 1 : shell.pageKey === "hotkeys" ? 2 : 0
            HomePage {}
            Loader {
                active: shell.pageKey === "preferences" || item !== null
                sourceComponent: PreferencesPage {}
            }
            Loader {
                active: shell.pageKey === "hotkeys" || item !== null
                sourceComponent: HotkeysPage {}
            }
        }
    }
}
