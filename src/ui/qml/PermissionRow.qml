import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel

// One permission of the walkthrough: its state, what it is for, and a "Grant" button while
// it is missing.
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
            }
        }
        Button {
            objectName: "grantButton"
            text: "Grant"
            visible: !root.row.granted
            onClicked: root.grantClicked()
        }
    }
}
