import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel

// Small text in the secondary colour, wrapping in the width it is given.
Label {
    font.pixelSize: Theme.captionSize
    color: Theme.secondary
    wrapMode: Text.WordWrap
    Layout.fillWidth: true
}
