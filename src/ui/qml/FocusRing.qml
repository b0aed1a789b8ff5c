import QtQuick
import Quorvel

// The mark around what has keyboard focus. Placed inside a control it frames its parent,
// shown while the parent has focus from the keyboard (a click gives none).
Rectangle {
    property Item target: parent
    property real cornerRadius: 4

    anchors.fill: parent
    anchors.margins: -2
    radius: cornerRadius + 2
    color: "transparent"
    border.width: 2
    border.color: Theme.focusRing
    visible: target !== null && (target.visualFocus !== undefined ? target.visualFocus : target.activeFocus)
    z: 100
}
