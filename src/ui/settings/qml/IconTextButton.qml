import QtQuick
import QtQuick.Controls.Fusion
import Quorvel

// A button showing a text with a program icon before it (or the icon alone).
Button {
    id: root
    property string iconName
    property color iconTint: enabled ? Theme.primary : Theme.secondary

    icon.source: iconName.length > 0 ? Theme.icon(iconName, iconTint) : ""
    icon.width: 16
    icon.height: 16
    icon.color: "transparent"
    display: text.length > 0 ? AbstractButton.TextBesideIcon : AbstractButton.IconOnly
    Accessible.name: text.length > 0 ? text : iconName
}
