import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel
import Quorvel.Settings

// The Stats tab: the two totals, the last seven days and the most used triggers.
ScrollingPage {
    id: root
    required property StatsSettingsTab tab

    // Nothing on the page takes focus: the page itself does, for its keys.
    activeFocusOnTab: true
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Usage Statistics")

    // Figures depend on the day too: read them again whenever the tab appears.
    readonly property bool shown: StackLayout.isCurrentItem
    onShownChanged: if (shown) tab.refresh()

    ColumnLayout {
        width: root.availableWidth
        spacing: 16

        Label {
            text: qsTr("Usage Statistics")
            font.pixelSize: Theme.headlineSize
            font.bold: true
            color: Theme.primary
        }

        RowLayout {
            spacing: 16
            Layout.fillWidth: true
            StatCard {
                objectName: "totalCard"
                title: qsTr("Total Expansions")
                value: root.tab.totalText
                Layout.fillWidth: true
                Layout.preferredWidth: 1
            }
            StatCard {
                objectName: "todayCard"
                title: qsTr("Today")
                value: root.tab.todayText
                Layout.fillWidth: true
                Layout.preferredWidth: 1
            }
        }

        ColumnLayout {
            spacing: 8
            Layout.fillWidth: true
            Label {
                text: qsTr("Last 7 Days")
                font.pixelSize: Theme.bodySize
                font.weight: Font.Medium
                color: Theme.primary
            }
            Item {
                objectName: "noUsageData"
                visible: !root.tab.hasChartData
                Layout.fillWidth: true
                Layout.preferredHeight: 120
                Label {
                    anchors.centerIn: parent
                    text: qsTr("No usage data yet")
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondary
                }
            }
            UsageChart {
                objectName: "usageChart"
                visible: root.tab.hasChartData
                bars: root.tab.chartBars
                marks: root.tab.axisMarks
                Layout.fillWidth: true
                Layout.preferredHeight: 120
            }
        }

        ColumnLayout {
            spacing: 8
            Layout.fillWidth: true
            Label {
                text: qsTr("Most Used")
                font.pixelSize: Theme.bodySize
                font.weight: Font.Medium
                color: Theme.primary
            }
            Label {
                objectName: "noSnippetsUsed"
                visible: !root.tab.hasTopTriggers
                text: qsTr("No snippets used yet")
                font.pixelSize: Theme.captionSize
                color: Theme.secondary
            }
            Rectangle {
                visible: root.tab.hasTopTriggers
                Layout.fillWidth: true
                Layout.minimumHeight: 100
                implicitHeight: ranking.implicitHeight + 8
                radius: 8
                color: Theme.faded(Theme.primary, 0.03)
                border.width: 1
                border.color: Theme.faded(Theme.primary, 0.08)

                ColumnLayout {
                    id: ranking
                    objectName: "ranking"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 4
                    spacing: 0
                    Repeater {
                        model: root.tab.topTriggers
                        RowLayout {
                            id: rankedRow
                            required property var modelData
                            objectName: "rankedRow"
                            Layout.fillWidth: true
                            Layout.preferredHeight: 24
                            Layout.leftMargin: 6
                            Layout.rightMargin: 10
                            spacing: 8
                            Label {
                                text: rankedRow.modelData.rank
                                color: Theme.secondary
                                horizontalAlignment: Text.AlignRight
                                Layout.preferredWidth: 24
                            }
                            Label {
                                objectName: "rankedTrigger"
                                text: rankedRow.modelData.trigger
                                textFormat: Text.PlainText
                                font.family: Theme.monospaceFamily
                                font.pixelSize: Theme.bodySize
                                color: Theme.primary
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                            }
                            Label {
                                objectName: "rankedCount"
                                text: rankedRow.modelData.count
                                color: Theme.secondary
                                font.weight: Font.Medium
                            }
                        }
                    }
                }
            }
        }
    }
}
