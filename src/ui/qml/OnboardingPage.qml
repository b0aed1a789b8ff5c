import QtQuick
import QtQuick.Layouts

// One page of the walkthrough: its items stacked `spacing` apart (20 by default), centred in
// the page.
Item {
    default property alias content: column.data
    property alias spacing: column.spacing

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: parent.width
        spacing: 20
    }
}
