import QtQuick
import QtQuick.Layouts
import Dravolin

// The window's content: title bar, breadcrumb bar, then the page of the current location.
// The preferences page is built on its first visit; from then on both pages stay alive, so
// each keeps its state while the other is shown.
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
            currentIndex: shell.pageKey === "preferences" ? 1 : 0
            HomePage {}
            Loader {
                active: shell.pageKey === "preferences" || item !== null
                sourceComponent: PreferencesPage {}
            }
        }
    }
}
