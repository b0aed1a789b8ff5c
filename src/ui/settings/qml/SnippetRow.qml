import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel
import ".."

// One user snippet in the list: its replacement large, its trigger and name, and the
// Edit and delete buttons.
Item {
    id: root
    property var row
    signal editClicked()
    signal deleteClicked()

    implicitHeight: layout.implicitHeight + 12

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        spacing: 12

        Label {
            objectName: "snippetReplacement"
            textFormat: Text.PlainText
            text: root.row.replacement
            font.pixelSize: Theme.title2Size
            color: Theme.primary
            elide: Text.ElideRight
            maximumLineCount: 1
            Layout.maximumWidth: root.width * 0.4
        }
        ColumnLayout {
            spacing: 1
            Layout.fillWidth: true
            Label {
                objectName: "snippetTrigger"
                textFormat: Text.PlainText
                text: root.row.trigger
                font.family: Theme.monospaceFamily
                font.pixelSize: Theme.bodySize
                color: Theme.primary
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Label {
                objectName: "snippetName"
                textFormat: Text.PlainText
                text: root.row.name
                font.pixelSize: Theme.captionSize
                color: Theme.secondary
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
        Button {
            objectName: "editButton"
            text: qsTr("Edit")
            Accessible.description: root.row.name
            onClicked: root.editClicked()
        }
        IconTextButton {
            objectName: "deleteButton"
            iconName: "trash"
            iconTint: Theme.red
            Accessible.name: qsTr("Delete %1").arg(root.row.name)
            onClicked: root.deleteClicked()
        }
    }
    Divider {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 12
    }
}
