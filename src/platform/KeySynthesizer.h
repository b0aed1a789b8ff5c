#pragma once

#include <QString>

#include <cstdint>

namespace quorvel {

// Posts synthetic key events into the system's input stream, as if typed, after every
// event already queued. Key codes and flags are those of KeyCodes.h; the backend maps the
// command-V chord to the focused application's own paste chord.
class KeySynthesizer {
public:
    KeySynthesizer() = default;
    KeySynthesizer(const KeySynthesizer&) = delete;
    KeySynthesizer& operator=(const KeySynthesizer&) = delete;
    virtual ~KeySynthesizer() = default;

    // False when the event could not be created; nothing was posted then.
    virtual bool postKey(int64_t keyCode, bool keyDown, uint64_t flags) = 0;
    // Types the text as keyboard input, character by character, whatever the layout holds:
    // for applications that have no paste key for the clipboard. False when the keyboard
    // cannot be driven; nothing was typed then.
    virtual bool typeText(const QString& text) = 0;
};

} // namespace quorvel
