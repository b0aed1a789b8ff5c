import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel

// One section of a grouped form: an optional title over a rounded box holding the rows.
ColumnLayout {
    id: root
    property string title
    default property alias content: rows.data

    spacing: 4

    Label {
        text: root.title
        visible: root.title.length > 0
        font.pixelSize: Theme.headlineSize
        font.bold: true
        color: Theme.primary
        Layout.leftMargin: 4
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: rows.implicitHeight + 16
        radius: 8
        color: Theme.faded(Theme.primary, 0.04)
        border.width: 1
        border.color: Theme.faded(Theme.primary, 0.08)

        ColumnLayout {
            id: rows
            anchors.fill: parent
            anchors.margins: 8
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 8
        }
    }
}
