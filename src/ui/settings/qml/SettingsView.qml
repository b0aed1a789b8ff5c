import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel
import ".."

// The settings window's content: a bar of six tabs, each a label with its icon, over the
// page of the chosen tab.
Rectangle {
    id: root
    required property QtObject settings

    implicitWidth: 640
    implicitHeight: 480
    color: Theme.windowBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Row {
            objectName: "tabBar"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            spacing: 2
            Repeater {
                model: root.settings.tabs
                SettingsTabButton {
                    required property var modelData
                    required property int index
                    objectName: "tab" + index
                    label: modelData.label
                    iconName: modelData.icon
                    selected: root.settings.currentIndex === index
                    onClicked: root.settings.currentIndex = index
                }
            }
        }

        Divider { Layout.fillWidth: true; Layout.topMargin: 8 }

        StackLayout {
            objectName: "pages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 14
            Layout.bottomMargin: 16
            currentIndex: root.settings.currentIndex

            GeneralTab { objectName: "generalTab"; tab: root.settings.general }
            SnippetsTab { objectName: "snippetsTab"; tab: root.settings.snippets }
            StatsTab { objectName: "statsTab"; tab: root.settings.stats }
            AppListTab { objectName: "blockedAppsTab"; tab: root.settings.blockedApps }
            AppListTab { objectName: "pasteFallbackAppsTab"; tab: root.settings.pasteFallbackApps }
            PermissionsTab { objectName: "permissionsTab"; tab: root.settings.permissions }
        }
    }
}
