import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel

// One listed identifier: an installed application with its icon, name and identifier, or
// the bare identifier in monospaced text; and the remove button.
Item {
    id: root
    property var entry
    signal removeClicked()

    implicitHeight: 40

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 6
        spacing: 8

        Image {
            objectName: "appIcon"
            visible: root.entry.installed && root.entry.icon.length > 0
            source: root.entry.installed ? root.entry.icon : ""
            sourceSize.width: 40
            sourceSize.height: 40
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            fillMode: Image.PreserveAspectFit
        }
        ColumnLayout {
            visible: root.entry.installed
            spacing: 0
            Layout.fillWidth: true
            Label {
                objectName: "appDisplayName"
                text: root.entry.displayName
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySize
                color: Theme.primary
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Label {
                objectName: "appBundleID"
                text: root.entry.bundleID
                textFormat: Text.PlainText
                font.pixelSize: Theme.captionSize
                color: Theme.secondary
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
        Label {
            objectName: "bareBundleID"
            visible: !root.entry.installed
            text: root.entry.bundleID
            textFormat: Text.PlainText
            font.family: Theme.monospaceFamily
            font.pixelSize: Theme.bodySize
            color: Theme.primary
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        IconTextButton {
            objectName: "removeButton"
            iconName: "trash"
            iconTint: Theme.red
            flat: true
            Accessible.name: qsTr("Remove %1").arg(root.entry.installed ? root.entry.displayName : root.entry.bundleID)
            onClicked: root.removeClicked()
        }
    }
    Divider {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 10
    }
}
