#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <cstdint>

typedef struct _IBusEngine IBusEngine;
typedef struct _GDBusConnection GDBusConnection;

namespace quorvel::ibus {

// What an engine instance hands on. ibus-daemon makes one engine instance per input context
// and may destroy and make them again at any time, so the instances keep nothing: each
// call names the instance it came through.
class EngineHost {
public:
    virtual bool processKeyEvent(IBusEngine* engine, uint32_t keyval, uint32_t keycode, uint32_t state) = 0;
    // `client` names the input context's owner ("gtk3-im:gedit", "xim", and "fake" for the
    // daemon's own context, which stands for no field); empty when the daemon does not say.
    virtual void focusIn(IBusEngine* engine, const QString& client) = 0;
    virtual void focusOut(IBusEngine* engine) = 0;
    virtual void reset(IBusEngine* engine) = 0;
    virtual void enable(IBusEngine* engine) = 0;
    virtual void disable(IBusEngine* engine) = 0;
    // Root coordinates on X11; all zero when the client does not know.
    virtual void setCursorLocation(IBusEngine* engine, Rect area) = 0;
    virtual void setContentType(IBusEngine* engine, uint32_t purpose, uint32_t hints) = 0;
    // The text around the caret; `cursor` counts characters (code points) into it.
    virtual void setSurroundingText(IBusEngine* engine, const QString& text, uint32_t cursor) = 0;
    // The instance is being destroyed; no call through it may follow.
    virtual void engineDestroyed(IBusEngine* engine) = 0;

protected:
    ~EngineHost() = default;
};

// A new engine instance that forwards to the host. Served at `objectPath` on the connection;
// with no connection it is served nowhere, and the host's calls can be made on it directly
// (benchmarks). The caller owns the returned reference.
IBusEngine* newEngine(EngineHost* host, const char* engineName, const char* objectPath, GDBusConnection* connection);
// The instance stops forwarding; for a host that goes away before its engines.
void detachEngine(IBusEngine* engine);

} // namespace quorvel::ibus
