import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel

// The Permissions tab: the state of both permissions with a "Grant" button while one is
// missing, and the note on working without accessibility.
ScrollView {
    id: root
    required property QtObject tab

    contentWidth: availableWidth
    clip: true

    ColumnLayout {
        width: root.availableWidth
        spacing: 16

        FormSection {
            Layout.fillWidth: true
            SettingsPermissionRow {
                objectName: "inputMonitoringRow"
                Layout.fillWidth: true
                icon: root.tab.inputMonitoringIcon
                tint: root.tab.inputMonitoringTint
                title: "Input Monitoring"
                detail: "Required — captures keystrokes to detect :shortcodes:"
                granted: root.tab.hasInputMonitoring
                onGrantClicked: root.tab.grantInputMonitoring()
            }
        }
        FormSection {
            Layout.fillWidth: true
            SettingsPermissionRow {
                objectName: "accessibilityRow"
                Layout.fillWidth: true
                icon: root.tab.accessibilityIcon
                tint: root.tab.accessibilityTint
                title: "Accessibility"
                detail: "Optional — enables cursor positioning and direct text insertion"
                granted: root.tab.hasAccessibility
                onGrantClicked: root.tab.grantAccessibility()
            }
        }
        FormSection {
            Layout.fillWidth: true
            Caption {
                objectName: "permissionsNote"
                text: "Without Accessibility, Quorvel uses clipboard paste as a fallback. The popup will appear near the mouse cursor instead of the text caret."
            }
        }
    }
}
