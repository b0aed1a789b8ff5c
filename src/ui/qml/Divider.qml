import QtQuick
import Quorvel

// A hairline between two parts of a view.
Rectangle {
    implicitHeight: 1
    height: 1
    color: Theme.separator
}
