#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace quorvel {

class Preferences;

// Turns key presses into the start, change, confirmation and cancellation of a shortcode
// entry: the trigger character followed by up to 64 user-perceived characters. It decides
// nothing about whether a key reaches the application.
class TriggerDetector final {
public:
    // Either no entry is under way (idle) or one is, with the text typed after the trigger.
    class State {
    public:
        State() = default;
        static State idle() { return {}; }
        static State accumulating(QString query) { return State(std::move(query)); }

        bool isIdle() const { return !m_query.has_value(); }
        bool isAccumulating() const { return m_query.has_value(); }
        // The query of an entry under way; empty when idle.
        const QString& query() const;

        friend bool operator==(const State&, const State&) = default;

    private:
        explicit State(QString query)
            : m_query(std::move(query))
        {
        }
        std::optional<QString> m_query;
    };

    static constexpr qsizetype MaxQueryLength = 64;

    explicit TriggerDetector(const Preferences& preferences)
        : m_preferences(preferences)
    {
    }
    TriggerDetector(const TriggerDetector&) = delete;
    TriggerDetector& operator=(const TriggerDetector&) = delete;

    // Feeds one key press: the text it produced (absent when none), its virtual key code and
    // its modifier flags. Callbacks run synchronously, after the state has been updated.
    void handleKey(const std::optional<QString>& characters, int64_t keyCode, uint64_t flags);

    // Whether one user-perceived character joins a shortcode: letters, marks, numbers and
    // "_", "-", "+".
    static bool extendsQuery(const QString& character);

    // Each one is skipped while unset.
    std::function<void(const QString& query)> onQueryChanged;
    std::function<void(const QString& query)> onConfirm;
    std::function<void()> onCancel;
    // Writing it from outside calls nothing.
    State state;

private:
    void handleIdleKey(const std::optional<QString>& characters);
    void handleEntryKey(const std::optional<QString>& characters, int64_t keyCode);
    void handleEntryCharacters(const std::optional<QString>& characters);
    void setQuery(const QString& query);
    void finish();
    void cancel();

    const Preferences& m_preferences;
};

} // namespace quorvel
