import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel
import Quorvel.Settings

// The Permissions tab: the session and which channel sees typing; where the keyboard hook
// exists, whether the X server offers it keys and whether the desktop's accessibility is on
// ("Turn On" while it is off); then the input method with "Add" while it can be added, and
// what the session cannot do.
ScrollingPage {
    id: root
    required property PermissionsSettingsTab tab

    ColumnLayout {
        width: root.availableWidth
        spacing: 16

        FormSection {
            Layout.fillWidth: true
            Label {
                objectName: "sessionLine"
                text: root.tab.sessionLine
                font.pixelSize: Theme.headlineSize
                font.bold: true
                color: Theme.primary
            }
            Caption {
                objectName: "channelLine"
                text: root.tab.channelLine
            }
        }
        FormSection {
            Layout.fillWidth: true
            visible: root.tab.hasKeyboardHook
            SettingsPermissionRow {
                objectName: "keyboardHookRow"
                Layout.fillWidth: true
                icon: root.tab.inputMonitoringIcon
                tint: root.tab.inputMonitoringTint
                title: qsTr("Keyboard Hook")
                detail: root.tab.keyboardHookDetail
                granted: root.tab.hasInputMonitoring
                showsButton: false
            }
            SettingsPermissionRow {
                objectName: "accessibilityRow"
                Layout.fillWidth: true
                icon: root.tab.accessibilityIcon
                tint: root.tab.accessibilityTint
                title: qsTr("Accessibility (AT-SPI)")
                detail: root.tab.accessibilityDetail
                granted: root.tab.hasAccessibility
                buttonTitle: qsTr("Turn On")
                onGrantClicked: root.tab.turnOnAccessibility()
            }
            Caption {
                objectName: "permissionsNote"
                text: qsTr("Where a field takes no accessibility writes, Quorvel pastes the text and puts your clipboard back. Without accessibility the popup appears near the mouse pointer instead of the text caret.")
            }
        }
        FormSection {
            Layout.fillWidth: true
            SettingsPermissionRow {
                objectName: "inputMethodRow"
                Layout.fillWidth: true
                icon: root.tab.inputMethodIcon
                tint: root.tab.inputMethodTint
                title: qsTr("Input Method")
                detail: root.tab.inputMethodDetail
                granted: root.tab.inputMethodReady
                buttonTitle: qsTr("Add")
                showsButton: root.tab.canAddInputSource
                onGrantClicked: root.tab.addInputSource()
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
