import QtQuick
import QtQuick.Layouts

// One page of the walkthrough: its items stacked 20 apart, centred in the page.
Item {
    default property alias content: column.data

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: parent.width
        spacing: 20
    }
}
