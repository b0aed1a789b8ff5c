import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel

// The Permissions tab: where the keyboard hook exists, the state of both its permissions
// with a "Grant" button while one is missing and the note on working without accessibility;
// then the input method with "Add" while it can be added, which channel serves now, and what
// the session cannot do.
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
            visible: root.tab.hasKeyboardHook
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
            visible: root.tab.hasKeyboardHook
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
            visible: root.tab.hasKeyboardHook
            Caption {
                objectName: "permissionsNote"
                text: "Without Accessibility, Quorvel uses clipboard paste as a fallback. The popup will appear near the mouse cursor instead of the text caret."
            }
        }
        FormSection {
            Layout.fillWidth: true
            SettingsPermissionRow {
                objectName: "inputMethodRow"
                Layout.fillWidth: true
                icon: root.tab.inputMethodIcon
                tint: root.tab.inputMethodTint
                title: "Input Method"
                detail: root.tab.inputMethodDetail
                granted: root.tab.inputMethodReady
                buttonTitle: "Add"
                showsButton: root.tab.canAddInputSource
                onGrantClicked: root.tab.addInputSource()
            }
            Caption {
                objectName: "channelLine"
                text: root.tab.channelLine
            }
            Repeater {
                model: root.tab.limits
                Caption {
                    required property string modelData
                    objectName: "limitLine"
                    text: modelData
                }
            }
        }
    }
}
