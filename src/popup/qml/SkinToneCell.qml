import QtQuick
import Quorvel

// One variant of the skin-tone row; a click highlights it.
Item {
    id: cell
    property string text
    property bool selected: false
    signal clicked()

    width: 36
    height: 36

    Accessible.role: Accessible.ListItem
    Accessible.name: cell.text
    Accessible.selectable: true
    Accessible.selected: cell.selected

    Rectangle {
        objectName: "cellBackground"
        anchors.fill: parent
        radius: 6
        color: cell.selected ? Theme.faded(Theme.accent, 0.3) : "transparent"
        border.width: 2
        border.color: cell.selected ? Theme.accent : "transparent"
    }
    // The variant glyph at the size of 24-pixel text, drawn once.
    Image {
        objectName: "variant"
        anchors.centerIn: parent
        width: 28
        height: 28
        sourceSize.width: width
        sourceSize.height: height
        source: Theme.emoji(cell.text)
    }
    MouseArea {
        anchors.fill: parent
        onClicked: cell.clicked()
    }
}
