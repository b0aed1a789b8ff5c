import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel
import Quorvel.Settings

// The snippet editor: name, trigger and keywords fields, the replacement editor with its
// placeholder and hint, the live preview while the snippet is valid, why the last save
// failed, and Cancel and Save.
Pane {
    id: root
    required property SnippetEditorModel editor

    implicitWidth: 480
    width: 480
    padding: 20
    background: null

    ColumnLayout {
        width: parent.width
        spacing: 16

        Label {
            objectName: "editorTitle"
            text: root.editor.title
            font.pixelSize: Theme.headlineSize
            font.bold: true
            color: Theme.primary
        }

        GridLayout {
            columns: 2
            columnSpacing: 10
            rowSpacing: 8
            Layout.fillWidth: true

            Label { text: qsTr("Name"); color: Theme.primary; Layout.alignment: Qt.AlignRight }
            TextField {
                id: nameField
                objectName: "nameField"
                placeholderText: qsTr("e.g., Shrug")
                Accessible.name: qsTr("Name")
                text: root.editor.name
                onTextEdited: root.editor.name = text
                focus: true
                Layout.fillWidth: true
            }
            Label { text: qsTr("Trigger"); color: Theme.primary; Layout.alignment: Qt.AlignRight }
            TextField {
                objectName: "triggerField"
                placeholderText: qsTr("e.g., shrug")
                Accessible.name: qsTr("Trigger")
                text: root.editor.trigger
                // The model drops what a trigger may not hold and the binding shows the rest.
                onTextEdited: root.editor.trigger = text
                Layout.fillWidth: true
            }
            Label { text: qsTr("Keywords (comma-separated)"); color: Theme.primary; Layout.alignment: Qt.AlignRight }
            TextField {
                objectName: "keywordsField"
                placeholderText: qsTr("e.g., whatever, idk")
                Accessible.name: qsTr("Keywords")
                text: root.editor.keywords
                onTextEdited: root.editor.keywords = text
                Layout.fillWidth: true
            }
        }

        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            Label {
                text: qsTr("Replacement")
                font.pixelSize: Theme.captionSize
                color: Theme.secondary
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.minimumHeight: 60
                Layout.maximumHeight: 160
                Layout.preferredHeight: Math.min(160, Math.max(60, replacementArea.implicitHeight + 2))
                radius: 4
                color: "transparent"
                border.width: 1
                border.color: Theme.faded(Theme.primary, 0.15)

                ScrollView {
                    anchors.fill: parent
                    anchors.margins: 1
                    clip: true
                    TextArea {
                        id: replacementArea
                        objectName: "replacementField"
                        font.family: Theme.monospaceFamily
                        font.pixelSize: Theme.bodySize
                        color: Theme.primary
                        wrapMode: TextEdit.Wrap
                        background: null
                        text: root.editor.replacement
                        onTextChanged: if (text !== root.editor.replacement) root.editor.replacement = text
                    }
                }
                Label {
                    objectName: "replacementPlaceholder"
                    visible: replacementArea.text.length === 0
                    text: qsTr("e.g., ¯\\_(ツ)_/¯ or multi-line text")
                    font.family: Theme.monospaceFamily
                    font.pixelSize: Theme.bodySize
                    color: Theme.secondary
                    x: 5
                    y: 8
                    // Clicks pass through to the editor underneath.
                    enabled: false
                }
            }
            Label {
                text: qsTr("Available variables: %1").arg("{{date}}, {{time}}, {{datetime}}, {{clipboard}}")
                font.pixelSize: Theme.captionSize - 1
                color: Theme.secondary
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
        }

        ColumnLayout {
            objectName: "previewBlock"
            visible: root.editor.isValid
            spacing: 4
            Layout.fillWidth: true
            Label {
                text: qsTr("Preview")
                font.pixelSize: Theme.captionSize
                color: Theme.secondary
            }
            RowLayout {
                spacing: 8
                Layout.fillWidth: true
                Label {
                    objectName: "previewTrigger"
                    text: root.editor.previewTrigger
                    font.family: Theme.monospaceFamily
                    font.pixelSize: Theme.bodySize
                    color: Theme.primary
                    Layout.alignment: Qt.AlignTop
                }
                Label {
                    objectName: "previewText"
                    text: root.editor.previewText
                    font.pixelSize: Theme.bodySize
                    color: Theme.secondary
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                }
            }
        }

        Label {
            objectName: "outsideChange"
            visible: root.editor.outsideChange.length > 0
            text: root.editor.outsideChange
            textFormat: Text.PlainText
            font.pixelSize: Theme.captionSize
            color: Theme.primary
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }

        Label {
            objectName: "editorError"
            visible: root.editor.errorMessage.length > 0
            text: root.editor.errorMessage
            textFormat: Text.PlainText
            font.pixelSize: Theme.captionSize
            color: Theme.red
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.fillWidth: true
            Button {
                FocusRing {}
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: root.editor.cancel()
            }
            Item { Layout.fillWidth: true }
            Button {
                FocusRing {}
                objectName: "confirmButton"
                text: root.editor.confirmTitle
                enabled: root.editor.isValid
                highlighted: true
                onClicked: root.editor.save()
            }
        }
    }

    // Keys typed as soon as the editor shows land in its first field.
    function focusFirstField() { nameField.forceActiveFocus(Qt.PopupFocusReason) }
    Component.onCompleted: focusFirstField()

    Shortcut {
        sequence: "Escape"
        onActivated: root.editor.cancel()
    }
    // Return in the replacement editor starts a new line; elsewhere it saves.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: !replacementArea.activeFocus
        onActivated: root.editor.save()
    }
}
