import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel

// The seven-day bar chart: one bar per day (its height the day's count on the axis the
// model computed), weekday names under the bars and the count marks on the right.
Item {
    id: root
    property var bars: []
    property var marks: [0]

    readonly property real labelHeight: 16
    readonly property real axisWidth: 28
    readonly property real plotHeight: height - labelHeight - 6
    readonly property real topMark: marks.length > 0 ? marks[marks.length - 1] : 0

    // Grid lines and their marks.
    Repeater {
        model: root.marks
        Item {
            id: mark
            required property var modelData
            x: 0
            width: root.width
            y: 6 + root.plotHeight - (root.topMark > 0 ? modelData / root.topMark : 0) * root.plotHeight
            Rectangle {
                width: parent.width - root.axisWidth
                height: 1
                color: Theme.faded(Theme.primary, 0.08)
            }
            Label {
                x: parent.width - root.axisWidth + 6
                y: -height / 2
                text: mark.modelData
                font.pixelSize: Theme.captionSize - 1
                color: Theme.secondary
            }
        }
    }

    Row {
        objectName: "bars"
        x: 0
        y: 6
        width: root.width - root.axisWidth
        height: root.plotHeight + root.labelHeight
        Repeater {
            model: root.bars
            Item {
                id: bar
                required property var modelData
                objectName: "bar"
                width: (root.width - root.axisWidth) / Math.max(1, root.bars.length)
                height: parent.height
                Rectangle {
                    objectName: "barFill"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width * 0.6
                    height: bar.modelData.fraction * root.plotHeight
                    y: root.plotHeight - height
                    radius: Math.min(4, height / 2)
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: Qt.lighter(Theme.accent, 1.25) }
                        GradientStop { position: 1.0; color: Theme.accent }
                    }
                }
                Label {
                    objectName: "weekdayLabel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: root.plotHeight + 2
                    text: bar.modelData.weekday
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondary
                }
            }
        }
    }
}
