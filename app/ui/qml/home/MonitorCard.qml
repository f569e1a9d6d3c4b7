import QtQuick
import QtQuick.Layouts
import Dravolin

// One monitor as a picture of a monitor in shallow perspective: the product line's wallpaper,
// the alias watermark, a header (name, primary badge, mode) and a footer (maker, topology,
// DDC/CI state, identify). It glides to a new slot over 420 ms when the selection moves.
Item {
    id: card
    required property string monitorId
    required property int paintOrder
    required property bool selected
    required property real column
    required property real row
    required property real depth
    required property string name
    required property string primaryBadge
    required property string modeText
    required property string manufacturer
    required property string topology
    required property string watermark
    required property string wallpaper
    required property color watermarkColor
    required property bool ddcCi
    required property string ddcCiTooltip
    required property string identifyTooltip
    required property string headerIcon
    required property bool headerIconOutlined
    required property bool identifying

    // The frame's pictures are decoded at the card's size in device pixels: the perspective
    // never shows a card larger than that, and a larger decode only costs memory twice (the
    // image and its texture).
    readonly property int pixelWidth: Math.ceil(width * Screen.devicePixelRatio)
    readonly property color cardText: "#F2F5F8"
    readonly property color dimmedText: Qt.rgba(0.949, 0.961, 0.973, 0.70)

    // The slot as it moves; a new slot starts a glide from wherever the card is.
    property real slotColumn: column
    property real slotRow: row
    property real slotDepth: depth
    Behavior on slotColumn { NumberAnimation { duration: 420; easing.type: Easing.OutCubic } }
    Behavior on slotRow { NumberAnimation { duration: 420; easing.type: Easing.OutCubic } }
    Behavior on slotDepth { NumberAnimation { duration: 420; easing.type: Easing.OutCubic } }
    readonly property var placement: home.placement(slotColumn, slotRow, slotDepth)

    width: 420
    height: 285
    z: paintOrder
    opacity: placement.opacity
    transform: Matrix4x4 { matrix: card.placement.matrix }

    // Below the card's own controls. An item rather than a tap handler: a handler still sees a
    // press that a panel above took, and a tap on a category card's rows must not select the
    // monitor behind them.
    MouseArea {
        anchors.fill: parent
        onClicked: home.select(card.monitorId)
    }

    // Behind: the frame recoloured to the primary colour and blurred, shown when selected.
    Item {
        anchors.fill: parent
        scale: 1.06
        opacity: card.selected ? 1 : hover.hovered ? 0.35 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutQuad } }
        SoftBlur {
            anchors.fill: parent
            source: frame
            sigma: 24
            transparentBorder: true
            tint: theme.alpha(theme.colors.primary, theme.dark ? 0.85 : 0.70)
        }
    }

    // In front: the frame tinted by multiplying with #CCCCCC.
    Image {
        id: frame
        anchors.fill: parent
        source: "qrc:/assets/image/monitor.png"
        sourceSize.width: card.pixelWidth
        visible: false
        smooth: true
    }
    Tint {
        anchors.fill: parent
        source: frame
        color: Qt.rgba(0, 0, 0, 0.2)
    }
    Image {
        anchors.fill: parent
        anchors.leftMargin: 5.185185185185185
        anchors.topMargin: 5.1953125
        anchors.rightMargin: 4.444444444444445
        anchors.bottomMargin: 32.65625
        source: card.wallpaper
        sourceSize: Qt.size(Math.ceil(width * Screen.devicePixelRatio), Math.ceil(height * Screen.devicePixelRatio))
        fillMode: Image.PreserveAspectCrop
        smooth: true
        clip: true
        asynchronous: true
    }

    // The screen's content.
    Item {
        id: screen
        anchors.fill: parent
        anchors.leftMargin: 11.11111111111111 + 14
        anchors.topMargin: 10.390625 + 10
        anchors.rightMargin: 11.11111111111111 + 14
        anchors.bottomMargin: 69.765625 + 10

        AppText {
            id: watermarkText
            readonly property real shift: Math.max(0, Math.min((screen.width - implicitWidth) / 2, 50))
            anchors.verticalCenter: parent.verticalCenter
            x: (screen.width - width) / 2 + shift
            width: Math.min(implicitWidth, screen.width)
            text: card.watermark
            font.pixelSize: 90
            font.weight: Font.ExtraBold
            font.letterSpacing: 4
            color: card.watermarkColor
        }

        TextShadow {
            anchors.fill: parent
            source: cardTexts
            color: "#B3000000"
            sigma: 2.1
            verticalOffset: 1
        }
        // Drawn flat into a texture, which the shadow blurs, and put in perspective with the card.
        Item {
            id: cardTexts
            anchors.fill: parent
            layer.enabled: true
            layer.smooth: true

            RowLayout {
                id: header
                anchors.top: parent.top
                width: parent.width
                spacing: 6
                MaterialIcon {
                    name: card.headerIcon
                    outlined: card.headerIconOutlined
                    size: 16
                    color: card.cardText
                }
                AppText {
                    text: card.name
                    font.pixelSize: 13
                    font.bold: true
                    color: card.cardText
                    Layout.maximumWidth: header.width * 0.45
                }
                Pill {
                    visible: card.primaryBadge.length > 0
                    text: card.primaryBadge
                    color: theme.colors.primary
                    foreground: theme.colors.onPrimary
                }
                Item { Layout.fillWidth: true }
                AppText {
                    text: card.modeText
                    font.pixelSize: 11
                    color: card.dimmedText
                }
            }

            RowLayout {
                id: footer
                anchors.bottom: parent.bottom
                width: parent.width
                spacing: 8
                AppText {
                    text: card.manufacturer
                    font.pixelSize: 11
                    color: card.dimmedText
                    Layout.maximumWidth: footer.width * 0.4
                }
                Pill {
                    text: card.topology
                    color: theme.colors.secondaryContainer
                    foreground: theme.colors.onSecondaryContainer
                }
                Item { Layout.fillWidth: true }
                DdcCiDot {
                    supported: card.ddcCi
                    tooltip: card.ddcCiTooltip
                }
                IdentifyButton {
                    running: card.identifying
                    tooltip: card.identifyTooltip
                    onTapped: home.identify(card.monitorId)
                }
            }
        }
    }

    HoverHandler { id: hover }
}
