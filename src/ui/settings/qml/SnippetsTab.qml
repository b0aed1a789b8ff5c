import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvel
import Quorvel.Settings

// The Snippets tab: the header with Import, Export and Add, what stands in the way of the
// user's snippets, the import message and the last failure, and the user's snippets (or
// the empty state), with the editor as a sheet over the tab.
Item {
    id: root
    required property SnippetsSettingsTab tab
    required property SnippetsFolderSetting folderSetting

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                text: qsTr("Custom Snippets")
                font.pixelSize: Theme.headlineSize
                font.bold: true
                color: Theme.primary
            }
            Item { Layout.fillWidth: true }
            IconTextButton {
                objectName: "importButton"
                text: qsTr("Import")
                iconName: "square.and.arrow.down"
                onClicked: root.tab.importSnippets()
            }
            IconTextButton {
                objectName: "exportButton"
                text: qsTr("Export")
                iconName: "square.and.arrow.up"
                enabled: root.tab.hasUserSnippets
                onClicked: root.tab.exportSnippets()
            }
            IconTextButton {
                objectName: "addButton"
                text: qsTr("Add")
                iconName: "plus"
                onClicked: root.tab.addSnippet()
            }
        }

        Label {
            objectName: "storageProblem"
            visible: root.tab.storageProblem.length > 0
            text: root.tab.storageProblem
            textFormat: Text.PlainText
            font.pixelSize: Theme.captionSize
            color: Theme.red
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }

        RowLayout {
            visible: root.tab.importMessage.length > 0 || root.tab.errorMessage.length > 0
            Layout.fillWidth: true
            spacing: 8
            ColumnLayout {
                spacing: 4
                Layout.fillWidth: true
                Label {
                    objectName: "importMessage"
                    visible: root.tab.importMessage.length > 0
                    text: root.tab.importMessage
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.captionSize
                    color: root.tab.importMessageIsProblem ? Theme.red : Theme.green
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "errorMessage"
                    visible: root.tab.errorMessage.length > 0
                    text: root.tab.errorMessage
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.captionSize
                    color: Theme.red
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                }
            }
            Button {
                FocusRing {}
                objectName: "dismissMessageButton"
                visible: root.tab.importMessageIsProblem || root.tab.errorMessage.length > 0
                text: qsTr("Dismiss")
                flat: true
                font.pixelSize: Theme.captionSize
                onClicked: root.tab.dismissMessages()
                Layout.alignment: Qt.AlignTop
            }
        }

        Item {
            objectName: "emptyState"
            visible: !root.tab.hasUserSnippets
            Layout.fillWidth: true
            Layout.fillHeight: true
            ColumnLayout {
                anchors.centerIn: parent
                spacing: 8
                Label {
                    text: qsTr("No custom snippets yet")
                    font.pixelSize: Theme.bodySize
                    color: Theme.secondary
                    Layout.alignment: Qt.AlignHCenter
                }
                Label {
                    text: root.tab.builtInCountText
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondary
                    Layout.alignment: Qt.AlignHCenter
                }
            }
        }

        Rectangle {
            visible: root.tab.hasUserSnippets
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 8
            color: Theme.faded(Theme.primary, 0.03)
            border.width: 1
            border.color: Theme.faded(Theme.primary, 0.08)

            // Tab reaches the list; the arrows choose a row, Return edits it and Delete asks
            // to delete it.
            ListView {
                id: list
                objectName: "snippetList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: root.tab.snippetList
                // Rows scrolled out of sight give their delegates to the rows scrolled in.
                reuseItems: true
                activeFocusOnTab: true
                keyNavigationEnabled: true
                currentIndex: -1
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Custom snippets")
                ScrollBar.vertical: ScrollBar {}
                onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
                Keys.onReturnPressed: if (currentItem) root.tab.editSnippet((currentItem as SnippetRow).snippetId)
                Keys.onDeletePressed: if (currentItem) root.tab.requestDeletion((currentItem as SnippetRow).snippetId)
                delegate: SnippetRow {
                    required property int index
                    width: list.width
                    selected: list.activeFocus && ListView.isCurrentItem
                    // A pooled row is only culled: hidden, it leaves the accessibility tree too.
                    ListView.onPooled: visible = false
                    ListView.onReused: visible = true
                    onPressed: {
                        list.currentIndex = index
                        list.forceActiveFocus()
                    }
                    onEditClicked: root.tab.editSnippet(snippetId)
                    onDeleteClicked: root.tab.requestDeletion(snippetId)
                }
            }
        }

        // Where the snippets are kept, and the way to keep them in a synced folder.
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                objectName: "snippetsFolder"
                text: qsTr("Kept in %1").arg(root.folderSetting.folder)
                textFormat: Text.PlainText
                font.pixelSize: Theme.captionSize
                color: Theme.secondary
                elide: Text.ElideMiddle
                Layout.fillWidth: true
            }
            Button {
                FocusRing {}
                objectName: "useDefaultFolderButton"
                visible: !root.folderSetting.isDefault
                text: qsTr("Use Default Folder")
                font.pixelSize: Theme.captionSize
                onClicked: root.folderSetting.useDefault()
            }
            Button {
                FocusRing {}
                objectName: "moveFolderButton"
                text: qsTr("Move…")
                Accessible.description: qsTr("Keep your snippets in another folder, for example one that is synced")
                font.pixelSize: Theme.captionSize
                onClicked: root.folderSetting.choose()
            }
        }

        RowLayout {
            visible: root.folderSetting.message.length > 0
            Layout.fillWidth: true
            spacing: 8
            Label {
                objectName: "folderMessage"
                text: root.folderSetting.message
                textFormat: Text.PlainText
                font.pixelSize: Theme.captionSize
                color: root.folderSetting.messageIsProblem ? Theme.red : Theme.green
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
            Button {
                FocusRing {}
                objectName: "dismissFolderMessageButton"
                text: qsTr("Dismiss")
                flat: true
                font.pixelSize: Theme.captionSize
                onClicked: root.folderSetting.dismissMessage()
                Layout.alignment: Qt.AlignTop
            }
        }
    }

    // The trash button's question.
    Popup {
        objectName: "deletionQuestion"
        parent: T.Overlay.overlay
        // A popup in the overlay does not inherit the window's palette by itself.
        palette: root.palette
        modal: true
        focus: true
        anchors.centerIn: parent
        padding: 20
        closePolicy: Popup.CloseOnEscape
        visible: root.tab.deletionQuestion.length > 0
        onClosed: root.tab.cancelDeletion()
        contentItem: ColumnLayout {
            spacing: 16
            Label {
                text: root.tab.deletionQuestion
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Theme.primary
                Layout.preferredWidth: 360
            }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                Button {
                    FocusRing {}
                    objectName: "cancelDeletionButton"
                    text: qsTr("Cancel")
                    onClicked: root.tab.cancelDeletion()
                }
                Button {
                    FocusRing {}
                    objectName: "confirmDeletionButton"
                    text: qsTr("Delete")
                    focus: true
                    onClicked: root.tab.confirmDeletion()
                    Keys.onReturnPressed: root.tab.confirmDeletion()
                }
            }
        }
        background: Rectangle {
            radius: 10
            color: Theme.windowBackground
            border.width: 1
            border.color: Theme.faded(Theme.primary, 0.15)
        }
        T.Overlay.modal: Rectangle { color: Theme.faded("#000000", 0.25) }
    }

    Popup {
        id: sheet
        objectName: "editorSheet"
        parent: T.Overlay.overlay
        // A popup in the overlay does not inherit the window's palette by itself.
        palette: root.palette
        modal: true
        focus: true
        anchors.centerIn: parent
        padding: 0
        closePolicy: Popup.NoAutoClose
        visible: root.tab.sheetIdentity.length > 0
        onOpened: if (editorRepeater.count > 0) (editorRepeater.itemAt(0) as SnippetEditorSheet).focusFirstField()

        // A new editor view for every presentation, told apart by the sheet's identity; it
        // keeps the model it was made with while it closes. The popup's only child, which it
        // sizes itself to.
        Item {
            implicitWidth: 480
            implicitHeight: sheetColumn.implicitHeight
            Column {
                id: sheetColumn
                width: parent.width
                Repeater {
                    id: editorRepeater
                    model: root.tab.sheetIdentity.length > 0 ? [root.tab.editor] : []
                    SnippetEditorSheet {
                        required property SnippetEditorModel modelData
                        objectName: "snippetEditor"
                        editor: modelData
                    }
                }
            }
        }
        background: Rectangle {
            radius: 10
            color: Theme.windowBackground
            border.width: 1
            border.color: Theme.faded(Theme.primary, 0.15)
        }
        T.Overlay.modal: Rectangle { color: Theme.faded("#000000", 0.25) }
    }
}
