import QtQuick
import QtQuick.Layouts
import Quorvel
import Quorvel.Popup

// The popup's content: header, skin-tone row, results and key hints over a translucent
// popover background with rounded corners.
Item {
    id: root
    required property AutocompleteViewModel viewModel
    required property AutocompletePresenter presenter

    width: 320
    implicitHeight: 100

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        radius: 8
        color: Theme.popoverBackground
        border.color: Theme.faded(Theme.primary, 0.1)
        border.width: 0.5
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header: the typed shortcode and the number of matches.
        ColumnLayout {
            objectName: "header"
            visible: root.presenter.showsHeader
            spacing: 0
            Layout.fillWidth: true

            RowLayout {
                spacing: 4
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.topMargin: 6
                Layout.bottomMargin: 6
                Text {
                    objectName: "headerQuery"
                    text: root.presenter.headerQuery
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    font.family: Theme.monospaceFamily
                    color: Theme.faded(Theme.primary, 0.7)
                    elide: Text.ElideRight
                    Layout.maximumWidth: 220
                }
                Text {
                    text: "\u2026"
                    font.pixelSize: 12
                    color: Theme.secondary
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "matchCount"
                    text: root.presenter.matchCountText
                    font.pixelSize: 10
                    color: Theme.secondary
                }
            }
            Divider { Layout.fillWidth: true; Layout.leftMargin: 8; Layout.rightMargin: 8 }
        }

        // Skin-tone row: the variants of the selected emoji.
        ColumnLayout {
            objectName: "skinToneRow"
            visible: root.viewModel.skinToneMode
            spacing: 0
            Layout.fillWidth: true

            Row {
                objectName: "skinToneCells"
                spacing: 4
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Skin tones")
                Layout.alignment: Qt.AlignHCenter
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.topMargin: 6
                Layout.bottomMargin: 6
                Repeater {
                    model: root.viewModel.skinToneVariants
                    SkinToneCell {
                        required property string modelData
                        required property int index
                        text: modelData
                        selected: index === root.viewModel.skinToneSelectedIndex
                        onClicked: root.viewModel.skinToneSelectedIndex = index
                    }
                }
            }
            Divider { Layout.fillWidth: true; Layout.leftMargin: 8; Layout.rightMargin: 8 }
        }

        // Results.
        Text {
            objectName: "noMatches"
            visible: !root.presenter.hasResults
            text: qsTr("No matches")
            font.pixelSize: 12
            color: Theme.secondary
            horizontalAlignment: Text.AlignHCenter
            topPadding: 8
            bottomPadding: 8
            Layout.fillWidth: true
        }
        ListView {
            id: list
            objectName: "resultList"
            visible: root.presenter.hasResults
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Layout.fillWidth: true
            Layout.fillHeight: true
            // The model keeps its rows (spares hidden): the delegates are built once.
            reuseItems: true
            model: root.viewModel.results
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Suggestions for %1").arg(root.presenter.headerQuery)
            delegate: AutocompleteRowView {
                required property int index
                required property string replacement
                required property string trigger
                required property string name
                required property bool supportsSkinTone
                required property bool shown
                width: ListView.view.width
                visible: shown
                height: shown ? 36 : 0
                glyph: replacement
                glyphSize: root.presenter.replacementFontSize(replacement)
                glyphIsEmoji: root.presenter.isEmoji(replacement)
                imageGlyph: root.presenter.drawsGlyphAsImage(replacement) ? replacement : ""
                textGlyph: root.presenter.drawsGlyphAsImage(replacement) ? "" : replacement
                glyphColumnWidth: root.presenter.glyphColumnWidth
                // Spelled out so that the row follows a new trigger character too.
                triggerText: root.presenter.triggerCharacter + trigger + root.presenter.triggerCharacter
                nameText: name
                showSkinToneIndicator: supportsSkinTone
                isSelected: index === root.viewModel.selectedIndex
                onClicked: root.viewModel.selectItem(index)
            }
            // The scroll indicator, shown while the rows do not all fit.
            Rectangle {
                objectName: "scrollIndicator"
                visible: list.contentHeight > list.height
                x: list.width - width - 2
                y: list.visibleArea.yPosition * list.height
                width: 3
                height: list.visibleArea.heightRatio * list.height
                radius: 1.5
                color: Theme.faded(Theme.primary, 0.35)
            }

            // Brings a row to the middle of the visible area, as far as the list's ends allow.
            function centre(row) {
                const rowHeight = 36
                const target = row * rowHeight + rowHeight / 2 - height / 2
                return Math.max(0, Math.min(target, contentHeight - height))
            }
            NumberAnimation {
                id: scroll
                target: list
                property: "contentY"
                duration: 100
                easing.type: Easing.Bezier
                easing.bezierCurve: [0.42, 0.0, 0.58, 1.0, 1.0, 1.0]
            }
            Connections {
                target: root.presenter
                function onScrollToRowRequested(row) {
                    scroll.stop()
                    scroll.to = list.centre(row)
                    scroll.start()
                }
                function onScrollToTopRequested() {
                    scroll.stop()
                    list.contentY = 0
                }
            }
        }
        Item {
            // Keeps the footer at the bottom while "No matches" shows.
            visible: !root.presenter.hasResults
            Layout.fillHeight: true
        }

        // Footer: the keys the popup answers to.
        ColumnLayout {
            objectName: "footer"
            visible: root.presenter.hasResults
            spacing: 0
            Layout.fillWidth: true

            Divider { Layout.fillWidth: true; Layout.leftMargin: 8; Layout.rightMargin: 8 }
            // The hints keep their spacing of 12 where the font leaves room; with a wider
            // font the gaps narrow first, then the whole row shrinks a little, so that
            // every hint stays in sight.
            Item {
                Layout.fillWidth: true
                implicitHeight: hints.implicitHeight + 10

                Row {
                    id: natural
                    visible: false
                    Repeater {
                        model: root.presenter.keyHints
                        KeyHint {
                            required property var modelData
                            key: modelData.key
                            label: modelData.label
                        }
                    }
                }
                Row {
                    id: hints
                    objectName: "keyHints"
                    readonly property real available: parent.width - 24
                    readonly property int gaps: Math.max(1, root.presenter.keyHints.length - 1)
                    anchors.centerIn: parent
                    spacing: Math.max(4, Math.min(12, (available - natural.implicitWidth) / gaps))
                    scale: Math.min(1, available / (natural.implicitWidth + spacing * gaps))
                    Repeater {
                        model: root.presenter.keyHints
                        KeyHint {
                            required property var modelData
                            key: modelData.key
                            label: modelData.label
                        }
                    }
                }
            }
        }
    }
}
