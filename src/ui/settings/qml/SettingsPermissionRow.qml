import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel
import ".."

// One permission: its status icon, its name and purpose, and its button ("Grant" while it
// is missing, by default).
RowLayout {
    id: root
    property string icon
    property string tint
    property string title
    property string detail
    property bool granted
    property string buttonTitle: "Grant"
    property bool showsButton: !granted
    signal grantClicked()

    spacing: 10

    Icon {
        objectName: "statusIcon"
        name: root.icon
        tint: Theme[root.tint]
        size: 20
        Layout.alignment: Qt.AlignVCenter
    }
    ColumnLayout {
        spacing: 2
        Layout.fillWidth: true
        Label {
            text: root.title
            font.pixelSize: Theme.headlineSize
            font.bold: true
            color: Theme.primary
        }
        Caption { text: root.detail }
    }
    Button {
        objectName: "grantButton"
        text: root.buttonTitle
        visible: root.showsButton
        onClicked: root.grantClicked()
    }
}
