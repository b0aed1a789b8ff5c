#include "IBusChannel.h"

#include "EngineService.h"
#include "IBusEngineObject.h"
#include "KeyTranslation.h"
#include "SurroundingText.h"
#include "base/Lifetime.h"
#include "base/Log.h"
#include "base/Text.h"
#include "platform/common/QtScreens.h"

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <ibus.h>
#include <unordered_map>

namespace quorvel::ibus {

namespace {
constexpr guint CandidatePageSize = 8;
// GTK queues a forwarded key and takes a commit at once: text committed right after forwarded
// BackSpaces would go before them, so it waits this long (or for the next key).
constexpr std::chrono::milliseconds ForwardedKeysDelay { 150 };
// The XIM bridge takes ibus-daemon's answer to a key before the signals it has not handled
// yet: a key let through right after a commit reached xterm ahead of the committed text, or
// the text came after the line's end. Keys let through this soon after our last signal are
// sent on as signals too, behind it. GTK's and Qt's modules keep the order themselves, and
// forwarded keys reach fewer of their shortcuts.
constexpr std::chrono::milliseconds XimSignalsPending { 500 };

bool isSecure(uint32_t purpose)
{
    return purpose == IBUS_INPUT_PURPOSE_PASSWORD || purpose == IBUS_INPUT_PURPOSE_PIN;
}

FieldKind kindOf(uint32_t purpose)
{
    if (isSecure(purpose))
        return FieldKind::Password;
    return purpose == IBUS_INPUT_PURPOSE_TERMINAL ? FieldKind::Terminal : FieldKind::Plain;
}

IBusText* newText(const QString& text)
{
    return ibus_text_new_from_string(text.toUtf8().constData());
}

// Underlined, the cursor at its end, and committed by the application itself if the field
// loses the focus or is reset before we end it: what was typed is never lost.
void showPreedit(IBusEngine* engine, const QString& typed)
{
    IBusText* text = newText(typed);
    const guint length = ibus_text_get_length(text);
    ibus_text_append_attribute(text, IBUS_ATTR_TYPE_UNDERLINE, IBUS_ATTR_UNDERLINE_SINGLE, 0, gint(length));
    ibus_engine_update_preedit_text_with_mode(engine, text, length, TRUE, IBUS_ENGINE_PREEDIT_COMMIT);
}

// Cleared rather than only hidden: an application keeps a hidden commit-mode pre-edit and
// would commit it on the next reset.
void clearPreedit(IBusEngine* engine)
{
    ibus_engine_update_preedit_text_with_mode(
        engine, ibus_text_new_from_static_string(""), 0, FALSE, IBUS_ENGINE_PREEDIT_CLEAR);
}

void warnWithoutGlibLoop()
{
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher && !QByteArray(dispatcher->metaObject()->className()).contains("Glib"))
        logLine(QStringLiteral("[IBus] Qt's event loop is not GLib's; ibus-daemon's calls will not be answered"));
}
} // namespace

struct IBusChannel::Impl final : EngineHost {
    // What one input context (one engine instance) told us about its field.
    struct Context {
        uint32_t purpose = IBUS_INPUT_PURPOSE_FREE_FORM;
        bool enabled = false;
        std::optional<Rect> caret;
        std::optional<QString> surroundingText;
        uint32_t surroundingCursor = 0;
        // Qt's input context counts the caret and what it deletes around it in UTF-16 units,
        // the others in characters.
        bool countsUtf16 = false;
        // GNOME Shell (for Wayland clients) and GTK 4 tell no text around the caret here, yet
        // delete it when asked, in order with a commit.
        bool deletesUntold = false;
        bool isGtk3 = false;
        // The XIM bridge (xterm) takes a key's answer ahead of the signals sent before it.
        bool viaXim = false;
        QString program; // as GTK's client names it; empty for other toolkits
    };

    explicit Impl(IBusChannel& owner)
        : channel(owner)
    {
    }

    ~Impl()
    {
        tearingDown = true;
        service.reset();
        for (auto& [engine, context] : contexts)
            detachEngine(engine);
    }

    bool processKeyEvent(IBusEngine* engine, uint32_t keyval, uint32_t keycode, uint32_t state) override
    {
        // A release types nothing, so it need not follow a waiting commit; flushed by the
        // release of the Backspace that undid, the commit overtook the forwarded Backspaces.
        const bool flushed = !isRelease(state) && flushPendingCommit();
        if (isRelease(state) || !callback || !enabled || engine != focused || isSecureInputActive())
            return false;
        TapEvent event = tapEventFor(keyval, state);
        if (shortcut && isChord(*shortcut, keyval, event.flags))
            event.type = TapEvent::Type::Shortcut;
        committedDuringKey = flushed;
        bool withheld = false;
        // An exception must not travel into libibus's C frames.
        try {
            withheld = callback(event) && event.type != TapEvent::Type::FlagsChanged;
        } catch (...) {
            return false;
        }
        if (withheld || !(committedDuringKey || keyMustFollowSignals()))
            return withheld;
        // A key let through reaches an XIM client (xterm) before the text committed while it
        // was handled: ":zzq" and Return arrived as Return, ":zzq". Sent on after the commit,
        // it arrives after it in every client.
        ibus_engine_forward_key_event(engine, keyval, keycode, state);
        signalled();
        return true;
    }

    void focusIn(IBusEngine* engine, const QString& client) override
    {
        // ibus-daemon focuses a placeholder context of its own when no application's field
        // has the focus; the engine serves no field then.
        if (client == QLatin1String("fake")) {
            focusOut(engine);
            return;
        }
        flushPendingCommit();
        dropComposition();
        focused = engine;
        // The daemon moves one instance between fields and tells it the new field's purpose,
        // but not always its caret or text: those of the last field must not stick.
        Context& context = contexts[engine];
        context.caret.reset();
        context.surroundingText.reset();
        context.countsUtf16 = client.startsWith(QLatin1String("QIBusInputContext"));
        context.deletesUntold = client == QLatin1String("gnome-shell") || client.startsWith(QLatin1String("gtk4-im:"));
        context.isGtk3 = client.startsWith(QLatin1String("gtk3-im:"));
        context.viaXim = client == QLatin1String("xim");
        context.program = client.section(QLatin1Char(':'), 1);
        askForSurroundingText(engine);
        // The client names the toolkit and the program, never the field's text.
        logLine(QStringLiteral("[IBus] A field has the focus (%1)")
                    .arg(client.isEmpty() ? QStringLiteral("an unnamed client") : client),
            LogLevel::Debug);
        focusChanged();
    }

    // Asking makes the daemon tell the field's client to send the text around the caret from
    // now on. The question goes to the client the instance serves at that moment: one instance
    // moves between fields, so each new field is asked again, or a GTK 3 entry tells nothing.
    static void askForSurroundingText(IBusEngine* engine)
    {
        IBusText* text = nullptr;
        guint cursor = 0;
        guint anchor = 0;
        ibus_engine_get_surrounding_text(engine, &text, &cursor, &anchor);
    }

    void focusOut(IBusEngine* engine) override
    {
        if (engine != focused)
            return;
        flushPendingCommit();
        dropComposition();
        focused = nullptr;
        focusChanged();
    }

    // The application commits a commit-mode pre-edit itself when it resets, so ours is
    // dropped, not committed again.
    void reset(IBusEngine* engine) override
    {
        if (engine != focused)
            return;
        dropComposition();
        focusChanged();
    }

    void enable(IBusEngine* engine) override
    {
        contexts[engine].enabled = true;
        askForSurroundingText(engine);
        if (engine == focused)
            focusChanged();
    }

    void disable(IBusEngine* engine) override
    {
        contexts[engine].enabled = false;
        if (engine != focused)
            return;
        dropComposition();
        focusChanged();
    }

    void setCursorLocation(IBusEngine* engine, Rect area) override
    {
        // The application gives the caret in the X server's pixels.
        contexts[engine].caret = area.isZero() ? std::nullopt : std::optional(QtScreens::fromDevicePixels(area));
    }

    // A field may turn into a password field while it has the focus (a page script changes
    // an input's type): the entry under way ends there, and what was typed stays the user's.
    void setContentType(IBusEngine* engine, uint32_t purpose, uint32_t) override
    {
        Context& context = contexts[engine];
        const bool becameSecure = isSecure(purpose) && !isSecure(context.purpose);
        context.purpose = purpose;
        if (!becameSecure || engine != focused)
            return;
        logLine(QStringLiteral("[IBus] The focused field became a password field; the entry ends"), LogLevel::Debug);
        if (!shown.isEmpty()) {
            clearPreedit(engine);
            commit(engine, shown);
        }
        if (candidatesShown) {
            ibus_engine_hide_lookup_table(engine);
            ibus_engine_hide_auxiliary_text(engine);
        }
        dropComposition();
        focusChanged();
    }

    void setSurroundingText(IBusEngine* engine, const QString& text, uint32_t cursor) override
    {
        Context& context = contexts[engine];
        context.surroundingText = text;
        context.surroundingCursor = cursor;
    }

    void engineDestroyed(IBusEngine* engine) override
    {
        if (pendingCommit && pendingCommit->engine == engine)
            pendingCommit.reset();
        contexts.erase(engine);
        if (engine != focused)
            return;
        dropComposition();
        focused = nullptr;
        if (!tearingDown)
            focusChanged();
    }

    const Context* focusedContext() const
    {
        const auto found = focused ? contexts.find(focused) : contexts.end();
        return found == contexts.end() ? nullptr : &found->second;
    }

    bool isSecureInputActive() const
    {
        const Context* context = focusedContext();
        return context && isSecure(context->purpose);
    }

    std::optional<QString> textBeforeCaret(const Context& context) const
    {
        if (!context.surroundingText)
            return std::nullopt;
        return textBefore(*context.surroundingText, context.surroundingCursor, context.countsUtf16);
    }

    void commitAfterForwardedKeys(IBusEngine* engine, const QString& text)
    {
        flushPendingCommit();
        pendingCommit = PendingCommit { engine, text };
        QTimer::singleShot(ForwardedKeysDelay, lifetime.guard([this] { flushPendingCommit(); }));
    }

    // True when it committed something.
    bool flushPendingCommit()
    {
        if (!pendingCommit)
            return false;
        const PendingCommit pending = *std::exchange(pendingCommit, std::nullopt);
        commit(pending.engine, pending.text);
        return true;
    }

    void commit(IBusEngine* engine, const QString& text)
    {
        ibus_engine_commit_text(engine, newText(text));
        signalled();
    }

    void signalled() { lastSignal = std::chrono::steady_clock::now(); }

    bool keyMustFollowSignals() const
    {
        const Context* context = focusedContext();
        return context && context->viaXim && std::chrono::steady_clock::now() - lastSignal < XimSignalsPending;
    }

    // Forgets what the field showed as ours; after a focus change nothing of it may reach
    // the next field.
    void dropComposition()
    {
        shown.clear();
        candidatesShown = false;
    }

    void focusChanged()
    {
        if (channel.onFocusChanged)
            channel.onFocusChanged();
    }

    IBusChannel& channel;
    std::unique_ptr<EngineService> service;
    Callback callback;
    bool exists = false;
    bool enabled = true;
    bool tearingDown = false;
    std::function<std::optional<QString>()> applicationIdProbe;
    std::function<bool(const QString&)> webBrowserProbe;
    std::unordered_map<IBusEngine*, Context> contexts;
    IBusEngine* focused = nullptr;
    std::optional<KeyChord> shortcut;
    QString shown;
    bool candidatesShown = false;
    // Set when the key being handled made us commit text.
    bool committedDuringKey = false;
    struct PendingCommit {
        IBusEngine* engine = nullptr;
        QString text;
    };
    std::optional<PendingCommit> pendingCommit;
    // When we last committed or forwarded a key.
    std::chrono::steady_clock::time_point lastSignal;
    // Last, so that it goes first: no timer reaches a half-destroyed channel.
    Lifetime lifetime;
};

std::unique_ptr<IBusChannel> IBusChannel::create()
{
    warnWithoutGlibLoop();
    return std::unique_ptr<IBusChannel>(new IBusChannel(true));
}

std::unique_ptr<IBusChannel> IBusChannel::createUnconnected()
{
    return std::unique_ptr<IBusChannel>(new IBusChannel(false));
}

IBusChannel::IBusChannel(bool connect)
    : m_impl(std::make_unique<Impl>(*this))
{
    if (connect)
        m_impl->service = std::make_unique<EngineService>(*m_impl);
}

IBusChannel::~IBusChannel() = default;

bool IBusChannel::isConnected() const
{
    return m_impl->service && m_impl->service->isConnected();
}

void IBusChannel::setApplicationIdProbe(std::function<std::optional<QString>()> probe)
{
    m_impl->applicationIdProbe = std::move(probe);
}

void IBusChannel::setWebBrowserProbe(std::function<bool(const QString& program)> probe)
{
    m_impl->webBrowserProbe = std::move(probe);
}

EngineHost& IBusChannel::engineHost()
{
    return *m_impl;
}

bool IBusChannel::servesFocusedField() const
{
    const Impl::Context* context = m_impl->focusedContext();
    return context && context->enabled;
}

std::optional<QString> IBusChannel::applicationId()
{
    return m_impl->applicationIdProbe ? m_impl->applicationIdProbe() : std::nullopt;
}

FocusedField IBusChannel::focusedField()
{
    FocusedField field;
    field.applicationId = applicationId();
    if (const Impl::Context* context = m_impl->focusedContext()) {
        field.kind = kindOf(context->purpose);
        field.caret = context->caret;
        field.textBeforeCaret = m_impl->textBeforeCaret(*context);
    }
    return field;
}

bool IBusChannel::compose(const QString& typed)
{
    IBusEngine* engine = m_impl->focused;
    if (!engine)
        return false;
    if (!typed.isEmpty()) {
        showPreedit(engine, typed);
        m_impl->shown = typed;
        return true;
    }
    if (!m_impl->shown.isEmpty()) {
        clearPreedit(engine);
        m_impl->commit(engine, m_impl->shown);
        m_impl->shown.clear();
        m_impl->committedDuringKey = true;
    }
    return true;
}

void IBusChannel::replace(const ShortcodeReplacement& replacement, Done done)
{
    IBusEngine* engine = m_impl->focused;
    if (engine) {
        clearPreedit(engine);
        m_impl->shown.clear();
        m_impl->commit(engine, replacement.text ? replacement.text() : QString());
    }
    if (done)
        done(engine ? ReplacementOutcome::Replaced : ReplacementOutcome::NotReplaced);
}

// Where the application says what stands before the caret (GTK 3, Qt), the inserted text is
// checked there and deleted as surrounding text; where it says nothing but deletes (GTK 4,
// GNOME Shell's Wayland fields) it is deleted unchecked. Elsewhere (XIM, terminals, Chromium)
// forwarded BackSpaces take it, one a character, as the application deletes them; a
// multi-line text in a terminal already ran as commands.
bool IBusChannel::undo(const InsertedExpansion& expansion, Done done)
{
    IBusEngine* engine = m_impl->focused;
    const Impl::Context* context = m_impl->focusedContext();
    if (!engine || !context || isSecure(context->purpose))
        return false;
    if (const std::optional<QString> before = m_impl->textBeforeCaret(*context)) {
        if (!endsWithInserted(*before, expansion.inserted))
            return false;
        deleteBeforeCaret(engine, expansion.inserted, context->countsUtf16);
        m_impl->commit(engine, expansion.typed);
    } else if (context->deletesUntold) {
        deleteBeforeCaret(engine, expansion.inserted, false);
        m_impl->commit(engine, expansion.typed);
    } else {
        if (context->purpose == IBUS_INPUT_PURPOSE_TERMINAL && expansion.inserted.contains(QLatin1Char('\n')))
            return false;
        // A browser's Backspace takes a whole emoji, anyone else's one code point.
        const bool browser
            = !context->program.isEmpty() && m_impl->webBrowserProbe && m_impl->webBrowserProbe(context->program);
        forwardBackSpaces(
            engine, browser ? text::graphemeCount(expansion.inserted) : text::codePointCount(expansion.inserted));
        m_impl->signalled();
        // A GTK terminal queues forwarded keys: the typed text follows them as keys too, in
        // order. A browser would read them by its layout's keys (":" as ";").
        const bool asKeys = context->isGtk3 && context->purpose == IBUS_INPUT_PURPOSE_TERMINAL;
        if (!asKeys || !forwardAsKeys(engine, expansion.typed))
            m_impl->commitAfterForwardedKeys(engine, expansion.typed);
    }
    if (done)
        done(ReplacementOutcome::Replaced);
    return true;
}

bool IBusChannel::create(Callback callback)
{
    m_impl->callback = std::move(callback);
    m_impl->exists = true;
    m_impl->enabled = true;
    return true;
}

void IBusChannel::destroy()
{
    m_impl->callback = nullptr;
    m_impl->exists = false;
}

bool IBusChannel::exists() const
{
    return m_impl->exists;
}

bool IBusChannel::isEnabled() const
{
    return m_impl->exists && m_impl->enabled;
}

void IBusChannel::setEnabled(bool enabled)
{
    m_impl->enabled = enabled;
}

void IBusChannel::setShortcut(const std::optional<KeyChord>& chord)
{
    m_impl->shortcut = chord;
}

bool IBusChannel::isSecureInputActive() const
{
    return m_impl->isSecureInputActive();
}

void IBusChannel::showCandidates(const QString& header, const QList<Row>& rows, int selected)
{
    IBusEngine* engine = m_impl->focused;
    if (!engine)
        return;
    if (rows.isEmpty()) {
        // The picker stays open without matches: its header says so where the rows were.
        ibus_engine_hide_lookup_table(engine);
        ibus_engine_update_auxiliary_text(engine, newText(header), TRUE);
        m_impl->candidatesShown = true;
        return;
    }
    const bool hasSelection = selected >= 0 && selected < rows.size();
    IBusLookupTable* table = ibus_lookup_table_new(CandidatePageSize, 0, hasSelection, FALSE);
    ibus_lookup_table_set_orientation(table, IBUS_ORIENTATION_VERTICAL);
    for (const Row& row : rows)
        ibus_lookup_table_append_candidate(table, newText(row.glyph + QStringLiteral("  ") + row.label));
    if (hasSelection)
        ibus_lookup_table_set_cursor_pos(table, guint(selected));
    ibus_engine_update_lookup_table(engine, table, TRUE);
    ibus_engine_update_auxiliary_text(engine, newText(header), TRUE);
    m_impl->candidatesShown = true;
}

void IBusChannel::hideCandidates()
{
    IBusEngine* engine = m_impl->focused;
    if (!engine || !m_impl->candidatesShown)
        return;
    ibus_engine_hide_lookup_table(engine);
    ibus_engine_hide_auxiliary_text(engine);
    m_impl->candidatesShown = false;
}

} // namespace quorvel::ibus
