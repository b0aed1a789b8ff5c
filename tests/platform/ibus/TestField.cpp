#include "TestField.h"

#include <QChar>
#include <QEventLoop>
#include <QTimer>

#include <ibus.h>
#include <memory>

namespace quorvel::test {

namespace {
// Filled in by the daemon's answer, which may come after the test stopped waiting.
struct KeyReply {
    bool answered = false;
    std::optional<bool> handled;
    QEventLoop* waiting = nullptr;
};

void keyAnswered(GObject* context, GAsyncResult* result, gpointer data)
{
    const std::unique_ptr<std::shared_ptr<KeyReply>> reply(static_cast<std::shared_ptr<KeyReply>*>(data));
    GError* error = nullptr;
    const bool handled = ibus_input_context_process_key_event_async_finish(
        reinterpret_cast<IBusInputContext*>(context), result, &error);
    (*reply)->answered = true;
    if (error)
        g_error_free(error);
    else
        (*reply)->handled = handled;
    if ((*reply)->waiting)
        (*reply)->waiting->quit();
}

QString textOf(IBusText* text)
{
    return text ? QString::fromUtf8(ibus_text_get_text(text)) : QString();
}

bool isUnderlined(IBusText* text)
{
    IBusAttrList* attributes = text ? ibus_text_get_attributes(text) : nullptr;
    for (guint i = 0; attributes && ibus_attr_list_get(attributes, i); ++i) {
        if (ibus_attribute_get_attr_type(ibus_attr_list_get(attributes, i)) == IBUS_ATTR_TYPE_UNDERLINE)
            return true;
    }
    return false;
}

constexpr guint Capabilities = IBUS_CAP_PREEDIT_TEXT | IBUS_CAP_AUXILIARY_TEXT | IBUS_CAP_LOOKUP_TABLE | IBUS_CAP_FOCUS
    | IBUS_CAP_SURROUNDING_TEXT;
} // namespace

TestField::TestField(const QByteArray& daemonAddress, const char* client)
{
    GError* error = nullptr;
    m_connection = g_dbus_connection_new_for_address_sync(daemonAddress.constData(),
        GDBusConnectionFlags(
            G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!m_connection) {
        g_error_free(error);
        return;
    }
    // Only the daemon answers these two, so waiting for them cannot hold up our engine.
    GVariant* reply = g_dbus_connection_call_sync(m_connection, IBUS_SERVICE_IBUS, IBUS_PATH_IBUS, IBUS_INTERFACE_IBUS,
        "CreateInputContext", g_variant_new("(s)", client), G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, 5000,
        nullptr, nullptr);
    if (!reply)
        return;
    const gchar* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    m_context = ibus_input_context_new(path, m_connection, nullptr, nullptr);
    g_variant_unref(reply);
    if (!m_context)
        return;
    g_signal_connect(m_context, "commit-text", G_CALLBACK(&TestField::onCommit), this);
    g_signal_connect(m_context, "forward-key-event", G_CALLBACK(&TestField::onForwardKey), this);
    g_signal_connect(m_context, "update-preedit-text", G_CALLBACK(&TestField::onPreedit), this);
    g_signal_connect(m_context, "hide-preedit-text", G_CALLBACK(&TestField::onHidePreedit), this);
    g_signal_connect(m_context, "update-lookup-table", G_CALLBACK(&TestField::onLookupTable), this);
    g_signal_connect(m_context, "hide-lookup-table", G_CALLBACK(&TestField::onHideLookupTable), this);
    g_signal_connect(m_context, "update-auxiliary-text", G_CALLBACK(&TestField::onAuxiliaryText), this);
    g_signal_connect(m_context, "hide-auxiliary-text", G_CALLBACK(&TestField::onHideAuxiliaryText), this);
    ibus_input_context_set_capabilities(m_context, Capabilities);
}

TestField::~TestField()
{
    if (m_context) {
        g_signal_handlers_disconnect_by_data(m_context, this);
        g_object_unref(m_context);
    }
    if (m_connection) {
        // The daemon drops the input context with the connection.
        g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
        g_object_unref(m_connection);
    }
}

void TestField::focusIn()
{
    ibus_input_context_focus_in(m_context);
}

void TestField::focusOut()
{
    ibus_input_context_focus_out(m_context);
}

void TestField::reset()
{
    ibus_input_context_reset(m_context);
}

void TestField::setEngine(const char* engineName)
{
    ibus_input_context_set_engine(m_context, engineName);
}

void TestField::setContentType(uint32_t purpose)
{
    ibus_input_context_set_content_type(m_context, purpose, IBUS_INPUT_HINT_NONE);
}

void TestField::setCursorLocation(int x, int y, int width, int height)
{
    ibus_input_context_set_cursor_location(m_context, x, y, width, height);
}

void TestField::setSurroundingText(const QString& text, unsigned cursor)
{
    ibus_input_context_set_surrounding_text(
        m_context, ibus_text_new_from_string(text.toUtf8().constData()), cursor, cursor);
}

bool TestField::engineWantsSurroundingText() const
{
    return ibus_input_context_needs_surrounding_text(m_context);
}

std::optional<bool> TestField::press(uint32_t keyval, uint32_t state)
{
    const std::optional<bool> handled = sendKey(keyval, state);
    if (handled == false)
        typeCharacterOf(keyval);
    return handled;
}

void TestField::typeCharacterOf(uint32_t keyval)
{
    const char32_t character = ibus_keyval_to_unicode(keyval);
    if (character != 0 && QChar::isPrint(character))
        m_text += QString::fromUcs4(&character, 1);
}

std::optional<bool> TestField::release(uint32_t keyval, uint32_t state)
{
    return sendKey(keyval, state | IBUS_RELEASE_MASK);
}

std::optional<bool> TestField::sendKey(uint32_t keyval, uint32_t state)
{
    const auto reply = std::make_shared<KeyReply>();
    ibus_input_context_process_key_event_async(
        m_context, keyval, 0, state, 5000, nullptr, keyAnswered, new std::shared_ptr<KeyReply>(reply));
    // Woken by the answer itself, so that the wait measures the round trip.
    if (!reply->answered) {
        QEventLoop loop;
        reply->waiting = &loop;
        QTimer::singleShot(std::chrono::seconds(10), &loop, &QEventLoop::quit);
        loop.exec();
        reply->waiting = nullptr;
    }
    return reply->handled;
}

void TestField::onCommit(IBusInputContext*, IBusText* text, void* data)
{
    auto* field = static_cast<TestField*>(data);
    field->m_text += textOf(text);
    ++field->m_commits;
}

// A key the engine sends on reaches the field as if typed there.
void TestField::onForwardKey(IBusInputContext*, unsigned keyval, unsigned, unsigned state, void* data)
{
    if ((state & IBUS_RELEASE_MASK) == 0)
        static_cast<TestField*>(data)->typeCharacterOf(keyval);
}

void TestField::onPreedit(IBusInputContext*, IBusText* text, unsigned cursor, int visible, void* data)
{
    auto* field = static_cast<TestField*>(data);
    field->m_preedit = textOf(text);
    field->m_preeditCursor = cursor;
    field->m_preeditVisible = visible;
    field->m_preeditUnderlined = isUnderlined(text);
}

void TestField::onHidePreedit(IBusInputContext*, void* data)
{
    static_cast<TestField*>(data)->m_preeditVisible = false;
}

void TestField::onLookupTable(IBusInputContext*, IBusLookupTable* table, int visible, void* data)
{
    Candidates& candidates = static_cast<TestField*>(data)->m_candidates;
    candidates.rows.clear();
    for (guint i = 0; i < ibus_lookup_table_get_number_of_candidates(table); ++i)
        candidates.rows << textOf(ibus_lookup_table_get_candidate(table, i));
    candidates.cursor = int(ibus_lookup_table_get_cursor_pos(table));
    candidates.cursorVisible = ibus_lookup_table_is_cursor_visible(table);
    candidates.pageSize = int(ibus_lookup_table_get_page_size(table));
    candidates.orientation = ibus_lookup_table_get_orientation(table);
    candidates.visible = visible;
}

void TestField::onHideLookupTable(IBusInputContext*, void* data)
{
    static_cast<TestField*>(data)->m_candidates.visible = false;
}

void TestField::onAuxiliaryText(IBusInputContext*, IBusText* text, int visible, void* data)
{
    Candidates& candidates = static_cast<TestField*>(data)->m_candidates;
    candidates.header = textOf(text);
    candidates.headerVisible = visible;
}

void TestField::onHideAuxiliaryText(IBusInputContext*, void* data)
{
    static_cast<TestField*>(data)->m_candidates.headerVisible = false;
}

} // namespace quorvel::test
