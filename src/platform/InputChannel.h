#pragma once

#include "EventTap.h"
#include "Geometry.h"

#include <QString>

#include <functional>
#include <optional>

namespace quorvel {

// What kind of field has the keyboard focus, as far as the channel can tell.
enum class FieldKind {
    Plain,
    Password, // also PIN fields: nothing typed there is watched or written
    Terminal,
    Web,
};

// The field that has the keyboard focus.
struct FocusedField {
    // The desktop application id (`org.gnome.gedit`), when the desktop says which one it is.
    std::optional<QString> applicationId;
    FieldKind kind = FieldKind::Plain;
    // The text caret, when known.
    std::optional<Rect> caret;
    // The text right before the caret, when the channel can read it.
    std::optional<QString> textBeforeCaret;
};

// One expansion: what the user typed (trigger and shortcode, and the confirming trigger when
// that confirmed it) and the text that takes its place. A pick from the picker has neither:
// nothing of it was typed into the field, and the text goes in at the caret.
struct ShortcodeReplacement {
    QString trigger;
    QString query;
    bool confirmedWithTrigger = false;
    // The key that confirmed and was withheld from the field (Return or Tab); 0 for a click
    // or a trigger character. Where nothing can be inserted, it goes on to the field.
    int64_t confirmingKey = 0;
    // Gives the text to insert, with its template variables filled in at that moment (a
    // clipboard variable reads the clipboard as it is then). The channel calls it once, right
    // before it changes the field.
    std::function<QString()> text;
};

// One expansion as it stands in the field: what the user typed for it and the text that
// took its place, exactly as inserted (template variables filled in).
struct InsertedExpansion {
    QString typed;
    QString inserted;
};

// How a replacement ended. Pasted means the keys and the paste were sent; whether the
// application took them cannot be read back.
enum class ReplacementOutcome {
    Replaced,
    Pasted,
    NotReplaced,
};

// The way the program reaches the user's text fields: the keys typed into them, what the
// focused field is, and the one change ever made to a field, putting a text in place of a
// typed shortcode. Two channels exist on Linux: an input method that the application itself
// talks to, and a keyboard hook with accessibility and paste behind it. Every call comes
// from the main thread.
class InputChannel {
public:
    using Done = std::function<void(ReplacementOutcome)>;

    InputChannel() = default;
    InputChannel(const InputChannel&) = delete;
    InputChannel& operator=(const InputChannel&) = delete;
    virtual ~InputChannel() = default;

    // The key presses of the fields this channel serves. A tap's callback returning true
    // withholds the key from the application.
    virtual EventTap& keys() = 0;
    // True while this channel carries the keys of the focused field. The other channel
    // stands down for it then, so that a key is handled and a text inserted once.
    virtual bool servesFocusedField() const = 0;
    // Cheap: no call into another application.
    virtual std::optional<QString> applicationId() = 0;
    // May ask the application; called once per popup update, never for every key.
    virtual FocusedField focusedField() = 0;

    // The shortcode being typed, trigger included, which the channel may hold back and show
    // as a composition (an input method's pre-edit). An empty text ends the composition,
    // handing what was typed to the field as it stands. A channel that lets every typed key
    // through ignores it; it then returns false.
    virtual bool compose(const QString& typed) = 0;
    // Puts `replacement.text` in place of what was typed, the composition included. `done`
    // runs once, maybe later, with what came of it.
    virtual void replace(const ShortcodeReplacement& replacement, Done done) = 0;
    // Puts `expansion.typed` back in place of `expansion.inserted`, which stands right before
    // the caret: the undo of the expansion just made, asked for by a Backspace that the
    // channel then keeps from the field. False when the channel sees that the field has
    // changed since (or cannot undo there): nothing changes and the Backspace goes on to the
    // field. A change found only later also lets the Backspace through.
    virtual bool undo(const InsertedExpansion& expansion, Done done) = 0;

    // Runs after the focused field changed (another field, window or application), so that
    // no entry outlives its field. Set once by the coordinator.
    std::function<void()> onFocusChanged;
};

} // namespace quorvel
