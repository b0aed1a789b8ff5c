import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Quorvel

// The first-run walkthrough: the page of the current step above a divider and a bar with
// the page dots and the buttons.
WindowContent {
    id: root
    required property OnboardingModel onboarding

    width: 520
    height: 480

    readonly property var pages: [welcomePage, permissionsPage, tryItPage, donePage]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Loader {
            id: page
            objectName: "page"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: root.onboarding.currentStep >= 0 && root.onboarding.currentStep < root.pages.length
                             ? root.pages[root.onboarding.currentStep] : null
            onLoaded: fadeIn.restart()
            NumberAnimation { id: fadeIn; target: page.item; property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.InOutQuad }
        }

        Divider { Layout.fillWidth: true }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8

            Row {
                objectName: "pageDots"
                spacing: 6
                Repeater {
                    model: root.onboarding.totalSteps
                    Rectangle {
                        required property int index
                        width: 8
                        height: 8
                        radius: 4
                        color: index === root.onboarding.currentStep ? Theme.accent : Theme.faded(Theme.primary, 0.2)
                    }
                }
            }
            Item { Layout.fillWidth: true }
            Button {
                FocusRing {}
                objectName: "backButton"
                text: qsTr("Back")
                visible: root.onboarding.showsBackButton
                onClicked: root.onboarding.goBack()
            }
            Button {
                FocusRing {}
                objectName: "primaryButton"
                text: root.onboarding.primaryButtonTitle
                highlighted: true
                onClicked: root.onboarding.activatePrimaryButton()
            }
        }
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        onActivated: root.onboarding.activatePrimaryButton()
    }

    Component {
        id: welcomePage
        OnboardingPage {
            objectName: "welcomePage"
            Icon { name: "keyboard"; tint: Theme.accent; size: 64 }
            Label {
                text: qsTr("Welcome to Quorvel")
                font.pixelSize: Theme.largeTitleSize
                font.bold: true
                color: Theme.primary
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: root.onboarding.welcomeLine
                font.pixelSize: Theme.title3Size
                color: Theme.secondary
                horizontalAlignment: Text.AlignHCenter
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: qsTr("Type shortcodes anywhere to instantly insert emoji, kaomoji, and custom snippets.")
                font.pixelSize: Theme.bodySize
                color: Theme.secondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                Layout.leftMargin: 40
                Layout.rightMargin: 40
            }
        }
    }

    Component {
        id: permissionsPage
        OnboardingPage {
            objectName: "permissionsPage"
            // The fullest page, in longer languages too.
            spacing: 12
            Label {
                text: root.onboarding.permissionsTitle
                font.pixelSize: Theme.titleSize
                font.bold: true
                color: Theme.primary
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: root.onboarding.permissionsLine
                font.pixelSize: Theme.bodySize
                color: Theme.secondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                Layout.leftMargin: 40
                Layout.rightMargin: 40
            }
            ColumnLayout {
                spacing: 12
                Layout.fillWidth: true
                Layout.leftMargin: 40
                Layout.rightMargin: 40
                Repeater {
                    model: root.onboarding.permissionRows
                    PermissionRow {
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        row: modelData
                        onGrantClicked: root.onboarding.grant(index)
                    }
                }
                Label {
                    objectName: "channelLine"
                    text: root.onboarding.channelLine
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondary
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                }
                Repeater {
                    model: root.onboarding.limits
                    Label {
                        required property string modelData
                        objectName: "limitLine"
                        text: modelData
                        font.pixelSize: Theme.captionSize
                        color: Theme.secondary
                        wrapMode: Text.WordWrap
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    Component {
        id: tryItPage
        OnboardingPage {
            objectName: "tryItPage"
            Icon { name: "text.cursor"; tint: Theme.accent; size: 48 }
            Label {
                text: qsTr("Try It Out")
                font.pixelSize: Theme.titleSize
                font.bold: true
                color: Theme.primary
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: root.onboarding.tryItLine
                font.pixelSize: Theme.title3Size
                color: Theme.secondary
                Layout.alignment: Qt.AlignHCenter
            }
            ColumnLayout {
                spacing: 8
                Layout.fillWidth: true
                Layout.leftMargin: 60
                Layout.rightMargin: 60
                IconLabel { icon: "1.circle"; text: qsTr("Type the trigger character to start") }
                IconLabel { icon: "2.circle"; text: qsTr("Type a shortcode like \"smile\" or \"wave\"") }
                IconLabel { icon: "3.circle"; text: qsTr("Press Enter or type the trigger again to confirm") }
            }
        }
    }

    Component {
        id: donePage
        OnboardingPage {
            objectName: "donePage"
            Icon { name: "checkmark.circle"; tint: Theme.green; size: 64 }
            Label {
                text: qsTr("You're All Set!")
                font.pixelSize: Theme.titleSize
                font.bold: true
                color: Theme.primary
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                objectName: "doneLine"
                text: root.onboarding.doneLine
                font.pixelSize: Theme.bodySize
                color: Theme.secondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                Layout.leftMargin: 40
                Layout.rightMargin: 40
            }
        }
    }
}
