import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel

// One permission of the walkthrough: its state, what it is for, and its button ("Grant",
// "Add") while there is something to do.
Rectangle {
    id: root
    property var row
    signal grantClicked()

    implicitHeight: layout.implicitHeight + 24
    radius: 8
    color: Theme.faded(Theme.primary, 0.04)

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        Icon {
            objectName: "permissionIcon"
            name: root.row.icon
            tint: Theme[root.row.tint]
            size: 22
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Label {
                text: root.row.title
                font.pixelSize: Theme.headlineSize
                font.bold: true
                color: Theme.primary
            }
            Label {
                text: root.row.detail
                font.pixelSize: Theme.captionSize
                color: Theme.secondary
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
        }
        Button {
            FocusRing {}
            objectName: "grantButton"
            text: root.row.button
            visible: root.row.showsButton
            onClicked: root.grantClicked()
            // The wrapping text beside it gives way, never its label.
            Layout.minimumWidth: implicitWidth
            leftPadding: 12
            rightPadding: 12
        }
    }
}
