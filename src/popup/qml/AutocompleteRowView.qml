import QtQuick
import QtQuick.Layouts
import Quorvel

// One result: the entry's text, its trigger, its name and, for an emoji that takes a skin
// tone, an arrow. The selected row is drawn on the accent colour; a hovered one faintly.
// An emoji is an image drawn once (Theme.emoji); other text is laid out in a column as wide
// as the results' kaomoji need, so a face shows whole.
Item {
    id: row
    property string glyph
    // The glyph drawn as an image or as text; the other is empty. Each is bound to the entry
    // alone, so that a new entry never lays out its emoji as text on the way: the colour
    // emoji font decodes a glyph's image for every layout, about a millisecond a row.
    property string imageGlyph
    property string textGlyph
    property int glyphSize: 20
    property bool glyphIsEmoji: false
    property int glyphColumnWidth: 28
    property string triggerText
    property string nameText
    property bool showSkinToneIndicator: false
    property bool isSelected: false
    readonly property bool isHovered: mouse.containsMouse
    signal clicked()

    height: 36

    Accessible.role: Accessible.ListItem
    Accessible.name: row.nameText + ", " + row.triggerText
    Accessible.description: row.glyph
    Accessible.selectable: true
    Accessible.selected: row.isSelected

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        radius: 4
        color: row.isSelected ? Theme.accent : row.isHovered ? Theme.faded(Theme.primary, 0.06) : "transparent"
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 8

        Item {
            objectName: "glyphColumn"
            Layout.preferredWidth: row.glyphColumnWidth
            Layout.preferredHeight: 28
            clip: true
            Image {
                objectName: "emojiGlyph"
                visible: row.imageGlyph !== ""
                anchors.centerIn: parent
                width: 24
                height: 24
                sourceSize.width: width
                sourceSize.height: height
                source: row.imageGlyph !== "" ? Theme.emoji(row.imageGlyph) : ""
            }
            Text {
                objectName: "glyph"
                visible: row.imageGlyph === ""
                anchors.fill: parent
                text: row.textGlyph
                font.pixelSize: row.glyphSize
                font.family: row.glyphIsEmoji ? Theme.emojiFamily : Theme.textFamily
                color: Theme.primary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
        }
        Text {
            objectName: "trigger"
            text: row.triggerText
            font.pixelSize: 13
            font.weight: Font.Medium
            font.family: Theme.monospaceFamily
            color: row.isSelected ? Theme.onAccent : Theme.primary
            textFormat: Text.PlainText
        }
        Text {
            objectName: "name"
            text: row.nameText
            font.pixelSize: 12
            color: row.isSelected ? Theme.onAccent : Theme.secondary
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
            Layout.fillWidth: true
        }
        Text {
            objectName: "skinToneIndicator"
            visible: row.showSkinToneIndicator
            text: "\u2192"
            font.pixelSize: 10
            color: row.isSelected ? Theme.faded(Theme.onAccent, 0.8) : Theme.faded(Theme.secondary, 0.5)
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.clicked()
    }
}
