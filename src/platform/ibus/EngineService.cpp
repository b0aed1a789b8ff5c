#include "EngineService.h"

#include "IBusEngineObject.h"
#include "base/Log.h"

#include <QByteArray>
#include <QCoreApplication>

#include <ibus.h>

namespace quorvel::ibus {

namespace {
IBusComponent* newComponent()
{
    const QByteArray exec = QCoreApplication::instance()
        ? (QCoreApplication::applicationFilePath() + QStringLiteral(" --ibus")).toUtf8()
        : QByteArray();
    // Every text is given: the daemon's side cannot take a missing one.
    IBusComponent* component = ibus_component_new_varargs("name", EngineService::ComponentName, "description",
        "Shortcode autocomplete", "version", QUORVEL_IBUS_VERSION, "license", "", "author", "Quorvel", "homepage", "",
        "command-line", exec.constData(), "textdomain", "quorvel", nullptr);
    IBusEngineDesc* engine = ibus_engine_desc_new_varargs("name", EngineService::EngineName, "longname", "Quorvel",
        "description", "Emoji, kaomoji and snippets by shortcode", "language", "other", "license", "", "author",
        "Quorvel", "icon", "quorvel", "layout", "default", nullptr);
    ibus_component_add_engine(component, engine);
    return component;
}

void logFailure(const char* what, GError* error)
{
    if (!error)
        return;
    logLine(QStringLiteral("[IBus] %1 failed: %2").arg(QLatin1String(what), QString::fromUtf8(error->message)));
    g_error_free(error);
}

void nameRequested(GObject* bus, GAsyncResult* result, gpointer)
{
    GError* error = nullptr;
    const guint reply = ibus_bus_request_name_async_finish(reinterpret_cast<IBusBus*>(bus), result, &error);
    logFailure("Requesting the component's name", error);
    if (reply == IBUS_BUS_REQUEST_NAME_REPLY_EXISTS)
        logLine(QStringLiteral("[IBus] Another program owns the component's name"));
}
} // namespace

struct EngineService::State {
    State(EngineService& service, EngineHost& engineHost)
        : owner(service)
        , host(engineHost)
    {
    }

    static void busConnected(IBusBus*, gpointer data) { static_cast<State*>(data)->offerEngine(); }

    static void busDisconnected(IBusBus*, gpointer data)
    {
        auto* state = static_cast<State*>(data);
        state->withdrawEngine();
        logLine(QStringLiteral("[IBus] ibus-daemon went away; waiting for it to come back"));
        if (state->owner.onDisconnected)
            state->owner.onDisconnected();
    }

    // Runs after the state is gone only with a cancelled call.
    static void componentRegistered(GObject* bus, GAsyncResult* result, gpointer data)
    {
        GError* error = nullptr;
        ibus_bus_register_component_async_finish(reinterpret_cast<IBusBus*>(bus), result, &error);
        if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
            g_error_free(error);
            return;
        }
        static_cast<State*>(data)->registered = !error;
        logFailure("Registering the component", error);
    }

    static IBusEngine* createEngine(IBusFactory* factory, const gchar* name, gpointer data)
    {
        auto* state = static_cast<State*>(data);
        if (g_strcmp0(name, EngineName) != 0)
            return nullptr;
        const QByteArray path = "/org/freedesktop/IBus/Engine/Quorvel/" + QByteArray::number(++state->engines);
        return newEngine(&state->host, EngineName, path.constData(),
            ibus_service_get_connection(reinterpret_cast<IBusService*>(factory)));
    }

    void offerEngine()
    {
        withdrawEngine();
        GDBusConnection* connection = ibus_bus_get_connection(bus);
        if (!connection)
            return;
        factory = static_cast<IBusFactory*>(g_object_ref_sink(ibus_factory_new(connection)));
        g_signal_connect(factory, "create-engine", G_CALLBACK(&State::createEngine), this);
        IBusComponent* component = static_cast<IBusComponent*>(g_object_ref_sink(newComponent()));
        cancellable = g_cancellable_new();
        ibus_bus_register_component_async(bus, component, -1, cancellable, &State::componentRegistered, this);
        g_object_unref(component);
        ibus_bus_request_name_async(
            bus, ComponentName, IBUS_BUS_NAME_FLAG_DO_NOT_QUEUE, -1, nullptr, nameRequested, nullptr);
        logLine(
            QStringLiteral("[IBus] Connected to ibus-daemon; offering the engine %1").arg(QLatin1String(EngineName)));
        if (owner.onConnected)
            owner.onConnected();
    }

    // Destroys every engine instance the factory made.
    void withdrawEngine()
    {
        registered = false;
        if (cancellable) {
            g_cancellable_cancel(cancellable);
            g_object_unref(cancellable);
            cancellable = nullptr;
        }
        if (!factory)
            return;
        ibus_object_destroy(reinterpret_cast<IBusObject*>(factory));
        g_object_unref(factory);
        factory = nullptr;
    }

    EngineService& owner;
    EngineHost& host;
    IBusBus* bus = nullptr;
    IBusFactory* factory = nullptr;
    GCancellable* cancellable = nullptr;
    bool registered = false;
    unsigned engines = 0;
};

EngineService::EngineService(EngineHost& host)
    : m_state(std::make_unique<State>(*this, host))
{
    ibus_init();
    // One bus object per process (libibus shares it); it follows the daemon's address file,
    // so a daemon that starts or restarts later is connected to by itself.
    m_state->bus = ibus_bus_new_async();
    g_signal_connect(m_state->bus, "connected", G_CALLBACK(&State::busConnected), m_state.get());
    g_signal_connect(m_state->bus, "disconnected", G_CALLBACK(&State::busDisconnected), m_state.get());
    if (ibus_bus_is_connected(m_state->bus))
        m_state->offerEngine();
}

EngineService::~EngineService()
{
    g_signal_handlers_disconnect_by_data(m_state->bus, m_state.get());
    m_state->withdrawEngine();
    g_object_unref(m_state->bus);
}

bool EngineService::isConnected() const
{
    return m_state->registered;
}

} // namespace quorvel::ibus
