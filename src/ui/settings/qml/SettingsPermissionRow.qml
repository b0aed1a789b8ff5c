import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel

// One thing Quorvel needs: its status icon, its name and state, and its button while it
// is missing.
RowLayout {
    id: root
    property string icon
    property string tint
    property string title
    property string detail
    property bool granted
    property string buttonTitle
    property bool showsButton: !granted
    signal grantClicked()

    spacing: 10

    Icon {
        objectName: "statusIcon"
        Accessible.role: Accessible.Graphic
        Accessible.name: root.granted ? qsTr("Ready") : qsTr("Missing")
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
        FocusRing {}
        objectName: "grantButton"
        text: root.buttonTitle
        Accessible.description: root.title
        visible: root.showsButton
        onClicked: root.grantClicked()
        // The wrapping text beside it gives way, never its label.
        Layout.minimumWidth: implicitWidth
        leftPadding: 12
        rightPadding: 12
    }
}
