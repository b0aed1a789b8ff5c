import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel

// A text with an icon before it.
RowLayout {
    property alias icon: image.name
    property alias text: label.text

    spacing: 8
    Icon { id: image; size: 18; tint: Theme.primary }
    Label {
        id: label
        font.pixelSize: Theme.bodySize
        color: Theme.primary
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
    }
}
