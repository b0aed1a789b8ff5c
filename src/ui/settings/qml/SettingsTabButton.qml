import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel

// One tab of the settings window's bar: its icon above its label, tinted while chosen.
AbstractButton {
    id: root
    property string label
    property string iconName
    property bool selected: false

    implicitWidth: Math.max(72, implicitContentWidth + 16)
    implicitHeight: implicitContentHeight + 10
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.name: label
    Accessible.role: Accessible.PageTab
    Accessible.selected: selected

    FocusRing { cornerRadius: 6 }

    background: Rectangle {
        radius: 6
        color: root.selected ? Theme.faded(Theme.primary, 0.09)
                             : (root.hovered ? Theme.faded(Theme.primary, 0.04) : "transparent")
    }

    // The column's own size; the item centres it in whatever room the button has.
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        ColumnLayout {
            anchors.centerIn: parent
            spacing: 2
            Icon {
                name: root.iconName
                size: 22
                tint: root.selected ? Theme.accent : Theme.secondary
            }
            Label {
                text: root.label
                font.pixelSize: Theme.captionSize + 1
                color: root.selected ? Theme.accent : Theme.primary
                Layout.alignment: Qt.AlignHCenter
            }
        }
    }
}
