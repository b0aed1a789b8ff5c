#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _IBusInputContext IBusInputContext;
typedef struct _IBusText IBusText;
typedef struct _IBusLookupTable IBusLookupTable;

namespace quorvel::test {

// A text field of an application that speaks IBus, as a toolkit's input-method module
// does: its own connection to the daemon and an input context that can show pre-edit text,
// a candidate list and take committed text. A key the engine does not take types its
// character into the field, as the application would. Every call to the daemon is
// asynchronous: the engine under test answers from this same process, so the main loop must
// keep running while the daemon waits for it.
class TestField {
public:
    struct Candidates {
        QStringList rows;
        int cursor = -1;
        bool cursorVisible = false;
        int pageSize = 0;
        int orientation = -1;
        bool visible = false;
        QString header;
        bool headerVisible = false;
    };

    // The client names itself as its module does to the daemon ("xim" for the XIM bridge).
    explicit TestField(const QByteArray& daemonAddress, const char* client = "quorvel-test");
    ~TestField();
    TestField(const TestField&) = delete;
    TestField& operator=(const TestField&) = delete;

    bool isValid() const { return m_context != nullptr; }

    void focusIn();
    void focusOut();
    void reset();
    void setEngine(const char* engineName);
    void setContentType(uint32_t purpose);
    void setCursorLocation(int x, int y, int width, int height);
    void setSurroundingText(const QString& text, unsigned cursor);
    // The engine asked for the text around the caret.
    bool engineWantsSurroundingText() const;

    // One key through the engine: whether it took the key; nothing when no answer came.
    std::optional<bool> press(uint32_t keyval, uint32_t state = 0);
    std::optional<bool> release(uint32_t keyval, uint32_t state = 0);

    // What the field holds: committed text and the characters of keys the engine let through
    // or sent on, in the order they came.
    const QString& text() const { return m_text; }
    const QString& preedit() const { return m_preedit; }
    bool preeditVisible() const { return m_preeditVisible; }
    unsigned preeditCursor() const { return m_preeditCursor; }
    bool preeditUnderlined() const { return m_preeditUnderlined; }
    int commits() const { return m_commits; }
    const Candidates& candidates() const { return m_candidates; }

private:
    std::optional<bool> sendKey(uint32_t keyval, uint32_t state);
    static void onCommit(IBusInputContext*, IBusText* text, void* field);
    static void onForwardKey(IBusInputContext*, unsigned keyval, unsigned keycode, unsigned state, void* field);
    void typeCharacterOf(uint32_t keyval);
    static void onPreedit(IBusInputContext*, IBusText* text, unsigned cursor, int visible, void* field);
    static void onHidePreedit(IBusInputContext*, void* field);
    static void onLookupTable(IBusInputContext*, IBusLookupTable* table, int visible, void* field);
    static void onHideLookupTable(IBusInputContext*, void* field);
    static void onAuxiliaryText(IBusInputContext*, IBusText* text, int visible, void* field);
    static void onHideAuxiliaryText(IBusInputContext*, void* field);

    GDBusConnection* m_connection = nullptr;
    IBusInputContext* m_context = nullptr;
    QString m_text;
    QString m_preedit;
    bool m_preeditVisible = false;
    unsigned m_preeditCursor = 0;
    bool m_preeditUnderlined = false;
    int m_commits = 0;
    Candidates m_candidates;
};

} // namespace quorvel::test
