import QtQuick
import Dravolin

// The PIP/PBP tab's body: the live diagram of the screen above (three tenths), and below it,
// scrolling, the HDR advisory while it applies, the tab's rows and the KVM rows in their frame.
Item {
    id: pipPbpBody
    objectName: "pipPbpBody"
    property SettingRowsModel body
    property PipPbpVisualizationModel visualization

    PipPbpVisualization {
        id: diagram
        visualization: pipPbpBody.visualization
        width: parent.width
        height: (parent.height - 1) * 0.3
    }
    Rectangle {
        id: divider
        anchors.top: diagram.bottom
        width: parent.width
        height: 1
        color: theme.alpha(theme.colors.outlineVariant, 0.4)
    }
    CategoryBody {
        anchors.top: divider.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        body: pipPbpBody.body
        header: pipPbpBody.visualization && pipPbpBody.visualization.hdrAdvisory ? advisory : null
    }
    Component {
        id: advisory
        Item {
            width: ListView.view.width
            implicitHeight: banner.implicitHeight + 8
            HdrSdrAdvisoryBanner {
                id: banner
                x: 12
                width: parent.width - 24
            }
        }
    }
}
