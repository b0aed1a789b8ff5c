import QtQuick
import QtQuick.Controls.Fusion

// A tab's page that scrolls when the window is too small for it: the scroll bar stays shown
// while there is more to see, and the arrow and page keys scroll it once it has focus.
ScrollView {
    id: page

    contentWidth: availableWidth
    clip: true
    ScrollBar.vertical.policy: contentHeight > height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    // The bar stands beside the content, not over its right edge.
    rightPadding: contentHeight > height ? ScrollBar.vertical.width + 6 : 0

    Keys.onUpPressed: ScrollBar.vertical.decrease()
    Keys.onDownPressed: ScrollBar.vertical.increase()
    Keys.onPressed: (event) => {
        const step = height / Math.max(1, contentHeight)
        if (event.key === Qt.Key_PageDown)
            ScrollBar.vertical.position = Math.min(1 - ScrollBar.vertical.size, ScrollBar.vertical.position + step)
        else if (event.key === Qt.Key_PageUp)
            ScrollBar.vertical.position = Math.max(0, ScrollBar.vertical.position - step)
    }
}
