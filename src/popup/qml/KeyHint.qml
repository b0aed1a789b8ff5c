import QtQuick
import Quorvel

// One key of the footer with what it does.
Row {
    property alias key: keyText.text
    property alias label: labelText.text

    spacing: 3

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: keyText.implicitWidth + 8
        height: keyText.implicitHeight + 2
        radius: 3
        color: Theme.faded(Theme.primary, 0.1)
        Text {
            id: keyText
            objectName: "hintKey"
            anchors.centerIn: parent
            font.pixelSize: 9
            font.weight: Font.DemiBold
            color: Theme.primary
            textFormat: Text.PlainText
        }
    }
    Text {
        id: labelText
        objectName: "hintLabel"
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: 9
        color: Theme.secondary
    }
}
