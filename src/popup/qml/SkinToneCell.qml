import QtQuick
import Quorvel

// One variant of the skin-tone row; a click highlights it.
Item {
    id: cell
    property alias text: glyph.text
    property bool selected: false
    signal clicked()

    width: 36
    height: 36

    Rectangle {
        objectName: "cellBackground"
        anchors.fill: parent
        radius: 6
        color: cell.selected ? Theme.faded(Theme.accent, 0.3) : "transparent"
        border.width: 2
        border.color: cell.selected ? Theme.accent : "transparent"
    }
    Text {
        id: glyph
        objectName: "variant"
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 24
        font.family: Theme.emojiFamily
        textFormat: Text.PlainText
    }
    MouseArea {
        anchors.fill: parent
        onClicked: cell.clicked()
    }
}
