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
    readonly property PermissionStatus status: tab.status

    ColumnLayout {
        width: root.availableWidth
        spacing: 16

        FormSection {
            Layout.fillWidth: true
            Label {
                objectName: "sessionLine"
                text: root.status.sessionLine
                font.pixelSize: Theme.headlineSize
                font.bold: true
                color: Theme.primary
            }
            Caption {
                objectName: "channelLine"
                text: root.status.channelLine
            }
        }
        FormSection {
            Layout.fillWidth: true
            visible: root.status.hasKeyboardHook
            SettingsPermissionRow {
                objectName: "keyboardHookRow"
                Layout.fillWidth: true
                icon: root.status.inputMonitoringIcon
                tint: root.status.inputMonitoringTint
                title: qsTr("Keyboard Hook")
                detail: root.status.keyboardHookDetail
                granted: root.status.hasInputMonitoring
                showsButton: false
            }
            SettingsPermissionRow {
                objectName: "accessibilityRow"
                Layout.fillWidth: true
                icon: root.status.accessibilityIcon
                tint: root.status.accessibilityTint
                title: qsTr("Accessibility (AT-SPI)")
                detail: root.status.accessibilityDetail
                granted: root.status.hasAccessibility
                buttonTitle: qsTr("Turn On")
                onGrantClicked: root.status.turnOnAccessibility()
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
                icon: root.status.inputMethodIcon
                tint: root.status.inputMethodTint
                title: qsTr("Input Method")
                detail: root.status.inputMethodDetail
                granted: root.status.inputMethodReady
                buttonTitle: qsTr("Add")
                showsButton: root.status.canAddInputSource
                onGrantClicked: root.status.addInputSource()
            }
            Repeater {
                model: root.status.limits
                Caption {
                    required property string modelData
                    objectName: "limitLine"
                    text: modelData
                }
            }
        }
    }
}
