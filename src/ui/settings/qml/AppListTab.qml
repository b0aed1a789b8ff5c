import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel
import Quorvel.Settings

// One application list (blocked or paste-mode): the listed identifiers, the running
// applications to add with one click, and a field for an identifier typed by hand. The
// running applications are read again each time the tab appears.
Item {
    id: root
    required property AppListSettingsTab tab

    readonly property bool shown: StackLayout.isCurrentItem
    onShownChanged: if (shown) tab.refreshRunningApps()
    Component.onCompleted: if (shown) tab.refreshRunningApps()

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        Label {
            text: root.tab.title
            font.pixelSize: Theme.headlineSize
            font.bold: true
            color: Theme.primary
        }
        Caption { text: root.tab.explanation }
        IconLabel {
            objectName: "unavailableNote"
            visible: root.tab.unavailableNote.length > 0
            icon: "minus.circle.fill"
            text: root.tab.unavailableNote
            Layout.fillWidth: true
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 100
            radius: 8
            color: Theme.faded(Theme.primary, 0.03)
            border.width: 1
            border.color: Theme.faded(Theme.primary, 0.08)

            ListView {
                id: list
                objectName: "appList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: root.tab.entries
                ScrollBar.vertical: ScrollBar {}
                delegate: AppListRow {
                    required property var modelData
                    width: list.width
                    entry: modelData
                    onRemoveClicked: root.tab.removeBundleID(modelData.bundleID)
                }
            }
        }

        Divider { Layout.fillWidth: true }

        Label {
            text: qsTr("Add from running apps")
            font.pixelSize: Theme.bodySize
            font.weight: Font.Medium
            color: Theme.primary
        }

        GridView {
            id: grid
            objectName: "runningAppsGrid"
            readonly property int columns: Math.max(1, Math.floor((width + 8) / (120 + 8)))
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(120, contentHeight)
            clip: true
            cellWidth: Math.floor((width + 8) / columns)
            cellHeight: 32
            model: root.tab.runningApps
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn; visible: grid.contentHeight > grid.height }
            delegate: Item {
                id: runningApp
                required property var modelData
                width: grid.cellWidth
                height: grid.cellHeight
                Button {
                    FocusRing {}
                    objectName: "runningAppButton"
                    width: parent.width - 8
                    height: parent.height - 6
                    leftPadding: 8
                    rightPadding: 8
                    topPadding: 4
                    bottomPadding: 4
                    Accessible.name: runningApp.modelData.name
                    onClicked: root.tab.addBundleID(runningApp.modelData.bundleID)
                    contentItem: RowLayout {
                        spacing: 6
                        Image {
                            visible: runningApp.modelData.icon.length > 0
                            source: runningApp.modelData.icon
                            sourceSize.width: 32
                            sourceSize.height: 32
                            Layout.preferredWidth: 16
                            Layout.preferredHeight: 16
                            fillMode: Image.PreserveAspectFit
                        }
                        Label {
                            objectName: "runningAppName"
                            text: runningApp.modelData.name
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.captionSize
                            color: Theme.primary
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            Layout.fillWidth: true
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            TextField {
                objectName: "manualField"
                Accessible.name: qsTr("Application ID")
                placeholderText: root.tab.manualPrompt
                text: root.tab.manualBundleID
                onTextEdited: root.tab.manualBundleID = text
                onAccepted: root.tab.addManualBundleID()
                Layout.fillWidth: true
            }
            Button {
                FocusRing {}
                objectName: "manualAddButton"
                text: qsTr("Add")
                enabled: root.tab.canAddManualBundleID
                onClicked: root.tab.addManualBundleID()
            }
        }
    }
}
