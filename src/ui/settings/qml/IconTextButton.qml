import QtQuick
import QtQuick.Controls.Fusion
import Quorvel

// A button showing a text with a program icon before it (or the icon alone).
Button {
    FocusRing {}
    id: root
    property string iconName
    property color iconTint: enabled ? Theme.primary : Theme.secondary

    icon.source: iconName.length > 0 ? Theme.icon(iconName, iconTint) : ""
    icon.width: 16
    icon.height: 16
    icon.color: "transparent"
    display: text.length > 0 ? AbstractButton.TextBesideIcon : AbstractButton.IconOnly
    // An icon alone gets a compact, square-ish button.
    implicitWidth: display === AbstractButton.IconOnly
                   ? implicitHeight + 8
                   : Math.max(implicitBackgroundWidth + leftInset + rightInset,
                              implicitContentWidth + leftPadding + rightPadding)
    Accessible.name: text.length > 0 ? text : iconName
}
