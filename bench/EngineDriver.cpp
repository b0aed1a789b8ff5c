#include "EngineDriver.h"

#include "platform/ibus/IBusChannel.h"
#include "platform/ibus/IBusEngineObject.h"

#include <ibus.h>

namespace quorvel::bench {

namespace {
void dropMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer)
{
}
} // namespace

FocusedEngine::FocusedEngine(ibus::IBusChannel& channel)
    : m_engine(static_cast<IBusEngine*>(
        g_object_ref_sink(ibus::newEngine(&channel.engineHost(), "quorvel", "/bench", nullptr))))
    , m_processKeyEvent(g_signal_lookup("process-key-event", G_OBJECT_TYPE(m_engine)))
{
    // With no connection libibus reports each signal the engine cannot send (the pre-edit
    // it updates); the reports would swamp the figures. The signal is still built.
    g_log_set_handler("IBUS", G_LOG_LEVEL_CRITICAL, dropMessage, nullptr);
    g_signal_emit_by_name(m_engine, "enable");
    g_signal_emit_by_name(m_engine, "focus-in");
}

FocusedEngine::~FocusedEngine()
{
    ibus_object_destroy(reinterpret_cast<IBusObject*>(m_engine));
    g_object_unref(m_engine);
}

bool FocusedEngine::press(uint32_t keysym)
{
    gboolean handled = FALSE;
    g_signal_emit(m_engine, m_processKeyEvent, 0, keysym, 0u, 0u, &handled);
    return handled;
}

} // namespace quorvel::bench
