import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Dravolin

// The selected monitor's profiles: the list with apply, export and delete, saving the current
// settings under a name, importing, and while saving or applying its progress with Cancel;
// afterwards what the action did (the apply's counts and every setting skipped or failed).
Popup {
    id: panel
    objectName: "profilesPanel"
    property string monitorName

    width: 360
    padding: 16
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: profiles.reload()

    readonly property bool busy: profiles.activity !== ProfilesModel.Idle

    background: Rectangle {
        radius: 16
        color: theme.colors.surfaceContainerHigh
        border.color: theme.alpha(theme.colors.outlineVariant, 0.6)
    }

    contentItem: ColumnLayout {
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            MaterialIcon { name: "bookmarks"; outlined: true; size: 18; color: theme.colors.primary }
            AppText {
                text: texts.profilesTitle + " · " + panel.monitorName
                font.pixelSize: 14
                font.bold: true
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            TextButton {
                objectName: "profilesImport"
                label: texts.profilesImport
                enabled: !panel.busy
                onClicked: profiles.importProfile()
            }
        }

        Rectangle {
            visible: profiles.setAside !== ""
            Layout.fillWidth: true
            implicitHeight: asideText.implicitHeight + 16
            radius: 8
            color: theme.colors.errorContainer
            AppText {
                id: asideText
                anchors.fill: parent
                anchors.margins: 8
                text: texts.profilesSetAside + " " + profiles.setAside
                color: theme.colors.onErrorContainer
                wrapMode: Text.WrapAnywhere
                font.pixelSize: 12
            }
        }

        AppText {
            visible: profiles.profiles.length === 0
            text: texts.profilesEmpty
            color: theme.colors.onSurfaceVariant
            Layout.fillWidth: true
            wrapMode: Text.Wrap
        }
        Repeater {
            model: profiles.profiles
            delegate: RowLayout {
                id: profileRow
                required property var modelData
                objectName: "profile-" + modelData.name
                Layout.fillWidth: true
                spacing: 4
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    AppText {
                        text: profileRow.modelData.name
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                    AppText {
                        text: profileRow.modelData.savedAt
                              + (profileRow.modelData.fromThisMonitor ? " · " + texts.profilesThisMonitor : "")
                        font.pixelSize: 11
                        color: theme.colors.onSurfaceVariant
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                }
                TextButton {
                    objectName: "profileApply-" + profileRow.modelData.name
                    label: texts.profilesApply
                    enabled: !panel.busy
                    opacity: enabled ? 1 : 0.38
                    onClicked: profiles.apply(profileRow.modelData.name)
                }
                ProfileIconButton {
                    icon: "file_upload"
                    tip: texts.profilesExport
                    enabled: !panel.busy
                    onTapped: profiles.exportProfile(profileRow.modelData.name)
                }
                ProfileIconButton {
                    icon: "delete"
                    tip: texts.profilesDelete
                    enabled: !panel.busy
                    onTapped: {
                        deleteDialog.profileName = profileRow.modelData.name;
                        deleteDialog.open();
                    }
                }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: theme.alpha(theme.colors.outlineVariant, 0.6) }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            TextField {
                id: nameField
                objectName: "profileName"
                Layout.fillWidth: true
                placeholderText: texts.profilesNameLabel
                placeholderTextColor: theme.colors.onSurfaceVariant
                color: theme.colors.onSurface
                font.family: l10n.fontFamily
                font.pixelSize: 14
                enabled: !panel.busy
                onAccepted: saveButton.clicked()
                background: Rectangle {
                    implicitHeight: 40
                    radius: 8
                    color: "transparent"
                    border.color: nameField.activeFocus ? theme.colors.primary : theme.colors.outline
                    border.width: nameField.activeFocus ? 2 : 1
                }
            }
        }
        FilledButton {
            id: saveButton
            objectName: "profileSave"
            label: texts.profilesSave
            Layout.alignment: Qt.AlignRight
            enabled: !panel.busy && nameField.text.trim() !== ""
            opacity: enabled ? 1 : 0.38
            onClicked: {
                profiles.save(nameField.text);
                nameField.text = "";
            }
        }

        ColumnLayout {
            visible: panel.busy
            Layout.fillWidth: true
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                AppText {
                    objectName: "profilesProgress"
                    text: (profiles.activity === ProfilesModel.Saving ? texts.profilesReading : texts.profilesApplying)
                          + " · " + profiles.done + " / " + profiles.total
                    font.pixelSize: 13
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                }
                TextButton {
                    objectName: "profilesCancel"
                    label: texts.commonCancel
                    onClicked: profiles.cancel()
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 4
                radius: 2
                color: theme.colors.surfaceContainerHighest
                Rectangle {
                    width: profiles.total > 0 ? parent.width * profiles.done / profiles.total : 0
                    height: parent.height
                    radius: 2
                    color: theme.colors.primary
                }
            }
        }

        AppText {
            objectName: "profilesMessage"
            visible: text !== ""
            text: profiles.message
            color: profiles.messageIsError ? theme.colors.error : theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        Flow {
            visible: profiles.summary.length > 0
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: profiles.summary
                delegate: Pill {
                    required property var modelData
                    text: modelData.label + " " + modelData.count
                    fontSize: 11
                    color: theme.colors.secondaryContainer
                    foreground: theme.colors.onSecondaryContainer
                }
            }
        }

        AppText {
            visible: profiles.lines.length > 0 && profiles.summary.length === 0
            text: texts.profilesNotRead
            font.pixelSize: 12
            color: theme.colors.onSurfaceVariant
            Layout.fillWidth: true
            wrapMode: Text.Wrap
        }
        ListView {
            id: lineList
            objectName: "profilesLines"
            visible: profiles.lines.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 160)
            clip: true
            spacing: 4
            model: profiles.lines
            delegate: AppText {
                required property var modelData
                width: lineList.width
                text: "<b>" + modelData.caption + "</b> — " + modelData.reason
                textFormat: Text.StyledText
                font.pixelSize: 12
                color: modelData.failed ? theme.colors.error : theme.colors.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
    }

    ConfirmDialog {
        id: deleteDialog
        property string profileName
        title: texts.profilesDeleteConfirm
        message: profileName
        onConfirmed: profiles.remove(profileName)
    }
}
