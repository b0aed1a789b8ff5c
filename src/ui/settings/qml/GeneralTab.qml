import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel
import Quorvel.Settings

// The General tab: six sections (Startup, Trigger Character, Picker Key, Appearance, Skin Tone,
// Updates).
ScrollingPage {
    id: root
    required property GeneralSettingsTab tab
    required property PickerKeySetting pickerKey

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
            title: qsTr("Picker Key")
            Layout.fillWidth: true
            RowLayout {
                Layout.fillWidth: true
                Label { text: qsTr("Open the popup without a trigger"); color: Theme.primary; font.pixelSize: Theme.bodySize }
                Item { Layout.fillWidth: true }
                // Click, then press the combination; Escape gives up.
                Button {
                    FocusRing {}
                    objectName: "pickerKeyRecorder"
                    leftPadding: 12
                    rightPadding: 12
                    Accessible.name: qsTr("Picker key")
                    text: root.pickerKey.recording ? qsTr("Press a combination…") : root.pickerKey.shortcutText
                    font.family: root.pickerKey.recording ? font.family : Theme.monospaceFamily
                    onClicked: {
                        forceActiveFocus()
                        root.pickerKey.startRecording()
                    }
                    onActiveFocusChanged: if (!activeFocus) root.pickerKey.cancelRecording()
                    // The window's own shortcuts (Escape closes it) wait while a key is recorded.
                    Keys.onShortcutOverride: (event) => event.accepted = root.pickerKey.recording
                    Keys.onPressed: (event) => {
                        if (!root.pickerKey.recording)
                            return
                        event.accepted = true
                        root.pickerKey.record(event.key, event.modifiers)
                    }
                }
                Button {
                    FocusRing {}
                    objectName: "clearPickerKey"
                    leftPadding: 12
                    rightPadding: 12
                    text: qsTr("Clear")
                    Accessible.name: qsTr("Clear the picker key")
                    enabled: root.pickerKey.hasShortcut
                    onClicked: root.pickerKey.clear()
                }
            }
            Caption {
                objectName: "pickerKeyCaption"
                text: root.pickerKey.message !== "" ? root.pickerKey.message
                    : qsTr("Opens the popup at the caret with your most used entries; type to search.")
            }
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
            title: qsTr("Skin Tone")
            Layout.fillWidth: true
            RowLayout {
                Layout.fillWidth: true
                Label { text: qsTr("Default skin tone"); color: Theme.primary; font.pixelSize: Theme.bodySize }
                Item { Layout.fillWidth: true }
                ButtonGroup { id: skinToneGroup }
                Repeater {
                    model: root.tab.skinToneChoices
                    AbstractButton {
                        id: toneChoice
                        required property var modelData
                        required property int index
                        objectName: "skinToneChoice" + index
                        implicitWidth: 32
                        implicitHeight: 32
                        checkable: true
                        ButtonGroup.group: skinToneGroup
                        checked: root.tab.defaultSkinTone === index
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: qsTr("Default skin tone: %1").arg(modelData.name)
                        ToolTip.text: modelData.name
                        ToolTip.visible: hovered || visualFocus
                        ToolTip.delay: 400
                        onToggled: {
                            if (checked)
                                root.tab.defaultSkinTone = index
                            checked = Qt.binding(() => root.tab.defaultSkinTone === index)
                        }
                        background: Rectangle {
                            radius: 6
                            color: toneChoice.checked ? Theme.faded(Theme.accent, 0.3) : "transparent"
                            border.width: 2
                            border.color: toneChoice.checked ? Theme.accent : "transparent"
                        }
                        contentItem: Image {
                            objectName: "skinToneGlyph"
                            source: Theme.emoji(toneChoice.modelData.glyph)
                            sourceSize.width: 22
                            sourceSize.height: 22
                            fillMode: Image.Pad
                        }
                        FocusRing { cornerRadius: 6 }
                    }
                }
            }
            Caption {
                objectName: "skinToneCaption"
                text: qsTr("Emoji that take a skin tone are offered in this one. A tone you pick for an emoji in the popup is kept for that emoji.")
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
