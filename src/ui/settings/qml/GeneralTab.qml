import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel

// The General tab: four sections (Startup, Trigger Character, Appearance, Updates).
ScrollingPage {
    id: root
    required property QtObject tab

    ColumnLayout {
        width: root.availableWidth
        spacing: 12

        FormSection {
            title: qsTr("Startup")
            Layout.fillWidth: true
            RowLayout {
                Layout.fillWidth: true
                Label { text: qsTr("Launch at login"); color: Theme.primary; font.pixelSize: Theme.bodySize }
                Item { Layout.fillWidth: true }
                Switch {
                    FocusRing {}
                    objectName: "launchAtLoginSwitch"
                    Accessible.name: qsTr("Launch at login")
                    checked: root.tab.launchAtLogin
                    // The model may refuse and fall back; the binding then shows its answer.
                    onToggled: {
                        root.tab.launchAtLogin = checked
                        checked = Qt.binding(() => root.tab.launchAtLogin)
                    }
                }
            }
        }

        FormSection {
            title: qsTr("Trigger Character")
            Layout.fillWidth: true
            RowLayout {
                Layout.fillWidth: true
                Label { id: characterLabel; text: qsTr("Character"); color: Theme.primary; font.pixelSize: Theme.bodySize }
                Item { Layout.fillWidth: true }
                ButtonGroup { id: triggerGroup }
                Repeater {
                    model: root.tab.triggerChoices
                    RadioButton {
                        FocusRing {}
                        required property string modelData
                        objectName: "triggerChoice" + modelData
                        text: modelData
                        Accessible.name: qsTr("Trigger character %1").arg(modelData)
                        font.family: Theme.monospaceFamily
                        font.pixelSize: Theme.bodySize + 1
                        ButtonGroup.group: triggerGroup
                        checked: root.tab.triggerCharacter === modelData
                        onToggled: {
                            if (checked)
                                root.tab.triggerCharacter = modelData
                            checked = Qt.binding(() => root.tab.triggerCharacter === modelData)
                        }
                    }
                }
            }
            Caption { objectName: "triggerCaption"; text: root.tab.triggerCaption }
        }

        FormSection {
            title: qsTr("Appearance")
            Layout.fillWidth: true
            RowLayout {
                Layout.fillWidth: true
                Label { text: qsTr("Show icon in the tray"); color: Theme.primary; font.pixelSize: Theme.bodySize }
                Item { Layout.fillWidth: true }
                Switch {
                    FocusRing {}
                    objectName: "showMenuBarIconSwitch"
                    Accessible.name: qsTr("Show icon in the tray")
                    checked: root.tab.showMenuBarIcon
                    onToggled: {
                        root.tab.showMenuBarIcon = checked
                        checked = Qt.binding(() => root.tab.showMenuBarIcon)
                    }
                }
            }
            Caption {
                objectName: "trayCaption"
                text: qsTr("Without the icon, start Quorvel again from your applications to open these settings.")
            }
        }

        FormSection {
            title: qsTr("Updates")
            Layout.fillWidth: true
            RowLayout {
                Layout.fillWidth: true
                Label {
                    text: "Quorvel"
                    font.pixelSize: Theme.headlineSize
                    font.bold: true
                    color: Theme.primary
                }
                Item { Layout.fillWidth: true }
                Label {
                    objectName: "versionLine"
                    text: root.tab.versionLine
                    font.pixelSize: Theme.bodySize
                    color: Theme.secondary
                }
            }
            Caption { objectName: "productCaption"; text: root.tab.productCaption }
            Button {
                FocusRing {}
                objectName: "checkForUpdatesButton"
                leftPadding: 12
                rightPadding: 12
                text: qsTr("Check for Updates...")
                onClicked: root.tab.checkForUpdates()
            }
        }
    }
}
