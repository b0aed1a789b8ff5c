import QtQuick
import QtQuick.Templates as T
import Quorvel

// The mark around what has keyboard focus. Placed inside a control it frames its parent,
// shown while the parent has focus from the keyboard (a click gives none).
Rectangle {
    property Item target: parent
    // Controls tell focus from the keyboard apart from a click's; other items do not.
    readonly property T.Control control: target as T.Control
    property real cornerRadius: 4

    anchors.fill: parent
    anchors.margins: -2
    radius: cornerRadius + 2
    color: "transparent"
    border.width: 2
    border.color: Theme.focusRing
    visible: target !== null && (control !== null ? control.visualFocus : target.activeFocus)
    z: 100
}
