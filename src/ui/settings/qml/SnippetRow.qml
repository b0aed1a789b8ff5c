import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel

// One user snippet in the list: its replacement large (a long kaomoji wraps to a second
// line rather than losing its end), its trigger and name, and the Edit and delete buttons.
// The chosen row is drawn on the accent colour, its text in the colour that reads there.
Item {
    id: root
    // The list model's roles, given by the list's delegate.
    required property string snippetId
    required property string name
    required property string trigger
    required property string replacement
    property bool selected: false
    signal editClicked()
    signal deleteClicked()
    signal pressed()

    implicitHeight: layout.implicitHeight + 12
    Accessible.role: Accessible.ListItem
    Accessible.name: root.name + ", " + root.trigger + ", " + root.replacement
    Accessible.selected: selected

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        color: root.selected ? Theme.accent : "transparent"
    }
    TapHandler { onTapped: root.pressed() }

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        spacing: 12

        Label {
            objectName: "snippetReplacement"
            textFormat: Text.PlainText
            text: root.replacement
            font.pixelSize: Theme.title2Size
            color: root.selected ? Theme.onAccent : Theme.primary
            wrapMode: Text.WrapAnywhere
            elide: Text.ElideRight
            maximumLineCount: 2
            Layout.maximumWidth: root.width * 0.45
        }
        ColumnLayout {
            spacing: 1
            Layout.fillWidth: true
            Label {
                objectName: "snippetTrigger"
                textFormat: Text.PlainText
                text: root.trigger
                font.family: Theme.monospaceFamily
                font.pixelSize: Theme.bodySize
                color: root.selected ? Theme.onAccent : Theme.primary
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Label {
                objectName: "snippetName"
                textFormat: Text.PlainText
                text: root.name
                font.pixelSize: Theme.captionSize
                color: root.selected ? Theme.onAccent : Theme.secondary
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
        Button {
            FocusRing {}
            objectName: "editButton"
            text: qsTr("Edit")
            Accessible.description: root.name
            onClicked: root.editClicked()
        }
        IconTextButton {
            objectName: "deleteButton"
            iconName: "trash"
            iconTint: Theme.red
            Accessible.name: qsTr("Delete %1").arg(root.name)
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
