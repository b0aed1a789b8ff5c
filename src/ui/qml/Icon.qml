import QtQuick
import QtQuick.Layouts
import Quorvel

// A named icon of the program drawn in one colour.
Image {
    property string name
    property color tint: Theme.primary
    property int size: 16

    Layout.alignment: Qt.AlignHCenter
    width: size
    height: size
    Layout.preferredWidth: size
    Layout.preferredHeight: size
    sourceSize.width: size * 2
    sourceSize.height: size * 2
    source: name.length > 0 ? Theme.icon(name, tint) : ""
    fillMode: Image.PreserveAspectFit
    smooth: true
}
