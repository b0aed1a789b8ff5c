import QtQuick
import Quorvel

// The root of a window of the program: the window colour, and the palette the controls
// draw with taken from the desktop's, so that buttons and fields follow a dark one too.
Rectangle {
    color: Theme.windowBackground
    palette.window: Theme.windowBackground
    palette.windowText: Theme.primary
    palette.button: Theme.buttonBackground
    palette.buttonText: Theme.buttonText
    palette.base: Theme.fieldBackground
    palette.alternateBase: Theme.faded(Theme.primary, 0.04)
    palette.text: Theme.fieldText
    palette.highlight: Theme.accent
    palette.highlightedText: Theme.onAccent
    palette.placeholderText: Theme.secondary
    palette.mid: Theme.faded(Theme.primary, 0.3)
    palette.dark: Theme.faded(Theme.primary, 0.45)
    palette.disabled.buttonText: Theme.faded(Theme.primary, 0.4)
    palette.disabled.text: Theme.faded(Theme.primary, 0.4)
    palette.disabled.windowText: Theme.faded(Theme.primary, 0.4)
    palette.disabled.highlight: Theme.faded(Theme.accent, 0.4)
    palette.disabled.highlightedText: Theme.faded(Theme.onAccent, 0.5)
    palette.disabled.brightText: Theme.faded(Theme.primary, 0.4)
}
