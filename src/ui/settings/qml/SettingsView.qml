import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel
import Quorvel.Settings

// The settings window's content: a bar of six tabs, each a label with its icon, over the
// page of the chosen tab. Escape and Ctrl+W close the window (Escape closes an open editor
// first); Ctrl+Tab and Ctrl+Page Down go to the next tab, with Shift or Page Up back.
WindowContent {
    id: root
    required property SettingsContent settings

    implicitWidth: 640
    implicitHeight: 480

    // The editor or a question over the page takes Escape and keeps the window's keys.
    readonly property bool sheetOpen: root.settings.snippets.sheetIdentity.length > 0
                                      || root.settings.snippets.deletionQuestion.length > 0

    Shortcut {
        sequences: [StandardKey.Close, "Escape"]
        enabled: !root.sheetOpen
        onActivated: root.Window.window.close()
    }
    Shortcut {
        sequences: ["Ctrl+Tab", "Ctrl+PgDown"]
        enabled: !root.sheetOpen
        onActivated: root.settings.showNextTab(1)
    }
    Shortcut {
        sequences: ["Ctrl+Shift+Tab", "Ctrl+Backtab", "Ctrl+PgUp"]
        enabled: !root.sheetOpen
        onActivated: root.settings.showNextTab(-1)
    }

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
                    Keys.onLeftPressed: root.settings.showNextTab(-1)
                    Keys.onRightPressed: root.settings.showNextTab(1)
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

            GeneralTab { objectName: "generalTab"; tab: root.settings.general; pickerKey: root.settings.pickerKey }
            SnippetsTab { objectName: "snippetsTab"; tab: root.settings.snippets; folderSetting: root.settings.snippetsFolder }
            StatsTab { objectName: "statsTab"; tab: root.settings.stats }
            AppListTab { objectName: "blockedAppsTab"; tab: root.settings.blockedApps }
            AppListTab { objectName: "pasteFallbackAppsTab"; tab: root.settings.pasteFallbackApps }
            PermissionsTab { objectName: "permissionsTab"; tab: root.settings.permissions }
        }
    }
}
