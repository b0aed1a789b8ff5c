#include "IBusEngineObject.h"

#include <ibus.h>

namespace quorvel::ibus {

namespace {

struct EngineObject {
    IBusEngine parent;
    EngineHost* host;
};

struct EngineObjectClass {
    IBusEngineClass parent;
};

IBusEngineClass* s_parentClass = nullptr;

EngineHost* hostOf(IBusEngine* engine)
{
    return reinterpret_cast<EngineObject*>(engine)->host;
}

gboolean processKeyEvent(IBusEngine* engine, guint keyval, guint keycode, guint state)
{
    EngineHost* host = hostOf(engine);
    return host && host->processKeyEvent(engine, keyval, keycode, state);
}

void focusIn(IBusEngine* engine)
{
    s_parentClass->focus_in(engine);
    if (EngineHost* host = hostOf(engine))
        host->focusIn(engine, QString());
}

// The daemon uses these instead of the two above for an engine that asks for focus ids.
void focusInId(IBusEngine* engine, const gchar*, const gchar* client)
{
    if (EngineHost* host = hostOf(engine))
        host->focusIn(engine, QString::fromUtf8(client));
}

void focusOut(IBusEngine* engine)
{
    s_parentClass->focus_out(engine);
    if (EngineHost* host = hostOf(engine))
        host->focusOut(engine);
}

void focusOutId(IBusEngine* engine, const gchar*)
{
    if (EngineHost* host = hostOf(engine))
        host->focusOut(engine);
}

void reset(IBusEngine* engine)
{
    s_parentClass->reset(engine);
    if (EngineHost* host = hostOf(engine))
        host->reset(engine);
}

void enable(IBusEngine* engine)
{
    s_parentClass->enable(engine);
    if (EngineHost* host = hostOf(engine))
        host->enable(engine);
}

void disable(IBusEngine* engine)
{
    s_parentClass->disable(engine);
    if (EngineHost* host = hostOf(engine))
        host->disable(engine);
}

void setCursorLocation(IBusEngine* engine, gint x, gint y, gint width, gint height)
{
    s_parentClass->set_cursor_location(engine, x, y, width, height);
    if (EngineHost* host = hostOf(engine))
        host->setCursorLocation(engine, Rect { double(x), double(y), double(width), double(height) });
}

void setContentType(IBusEngine* engine, guint purpose, guint hints)
{
    s_parentClass->set_content_type(engine, purpose, hints);
    if (EngineHost* host = hostOf(engine))
        host->setContentType(engine, purpose, hints);
}

void setSurroundingText(IBusEngine* engine, IBusText* text, guint cursor, guint anchor)
{
    // The base class keeps (and takes ownership of) the text; read it before handing it on.
    const QString surrounding = text ? QString::fromUtf8(ibus_text_get_text(text)) : QString();
    s_parentClass->set_surrounding_text(engine, text, cursor, anchor);
    if (EngineHost* host = hostOf(engine))
        host->setSurroundingText(engine, surrounding, cursor);
}

void destroy(IBusObject* object)
{
    auto* engine = reinterpret_cast<IBusEngine*>(object);
    if (EngineHost* host = hostOf(engine)) {
        detachEngine(engine);
        host->engineDestroyed(engine);
    }
    reinterpret_cast<IBusObjectClass*>(s_parentClass)->destroy(object);
}

void classInit(gpointer klass, gpointer)
{
    s_parentClass = static_cast<IBusEngineClass*>(g_type_class_peek_parent(klass));
    auto* engineClass = static_cast<IBusEngineClass*>(klass);
    engineClass->process_key_event = processKeyEvent;
    engineClass->focus_in = focusIn;
    engineClass->focus_out = focusOut;
    engineClass->focus_in_id = focusInId;
    engineClass->focus_out_id = focusOutId;
    engineClass->reset = reset;
    engineClass->enable = enable;
    engineClass->disable = disable;
    engineClass->set_cursor_location = setCursorLocation;
    engineClass->set_content_type = setContentType;
    engineClass->set_surrounding_text = setSurroundingText;
    engineClass->parent.parent.destroy = destroy;
}

GType engineType()
{
    static const GType type = g_type_register_static_simple(IBUS_TYPE_ENGINE, "QuorvelIBusEngine",
        sizeof(EngineObjectClass), classInit, sizeof(EngineObject), nullptr, GTypeFlags(0));
    return type;
}

} // namespace

IBusEngine* newEngine(EngineHost* host, const char* engineName, const char* objectPath, GDBusConnection* connection)
{
    // With focus ids the daemon names the owner of each input context it focuses, its own
    // placeholder context among them.
    auto* engine = static_cast<EngineObject*>(g_object_new(engineType(), "engine-name", engineName, "object-path",
        objectPath, "connection", connection, "has-focus-id", TRUE, nullptr));
    engine->host = host;
    return &engine->parent;
}

void detachEngine(IBusEngine* engine)
{
    reinterpret_cast<EngineObject*>(engine)->host = nullptr;
}

} // namespace quorvel::ibus
