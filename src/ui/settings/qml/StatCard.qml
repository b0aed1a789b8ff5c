import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel

// A tile with one figure large and its caption under it.
Rectangle {
    id: root
    property string title
    property string value

    implicitHeight: column.implicitHeight + 24
    radius: 8
    color: Theme.faded(Theme.primary, 0.04)

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        spacing: 4
        Label {
            objectName: "statValue"
            text: root.value
            font.pixelSize: 28
            font.bold: true
            color: Theme.primary
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: root.title
            font.pixelSize: Theme.captionSize
            color: Theme.secondary
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
