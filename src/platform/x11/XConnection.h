#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <set>

// Xlib's own names, declared here so that no Xlib header (and none of its macros) reaches
// the files that include this one.
typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

class QSocketNotifier;

namespace quorvel::x11 {

// The program's Xlib connection to the X server, read on the Qt main loop. Errors never end
// the process: they are collected by an ErrorTrap, or dropped.
class XConnection final : public QObject {
    Q_OBJECT
public:
    using EventHandler = std::function<void(XEvent& event)>;
    using HandlerId = int;

    // Null, with a message, when no display can be reached.
    static std::unique_ptr<XConnection> open(QString* error);
    ~XConnection() override;

    Display* display() const { return m_display; }
    unsigned long rootWindow() const { return m_root; }
    bool isLost() const { return m_lost; }

    // Extension facts learnt at start-up; 0 when the extension is missing.
    int xinputOpcode() const { return m_xinputOpcode; }
    bool hasXInput22() const { return m_xinputOpcode != 0; }
    bool hasXTest() const { return m_hasXTest; }
    int xkbEventBase() const { return m_xkbEventBase; }

    HandlerId addEventHandler(EventHandler handler);
    void removeEventHandler(HandlerId id);
    // Hands every event already read to the handlers. Also run whenever the main loop is
    // about to wait, since a round trip may have queued events without the socket showing it.
    void dispatchPending();

    unsigned long atom(const char* name);

    // Collects the errors of requests made while it lives; errors() syncs first.
    class ErrorTrap {
    public:
        explicit ErrorTrap(XConnection& connection);
        ~ErrorTrap();
        ErrorTrap(const ErrorTrap&) = delete;
        ErrorTrap& operator=(const ErrorTrap&) = delete;
        // Error codes of the failed requests, with the number of times each came.
        const std::map<int, int>& errors();
        // Serial numbers of the failed requests; syncs first.
        const std::set<unsigned long>& failedSerials();

    private:
        XConnection& m_connection;
        ErrorTrap* m_outer;
        unsigned long m_firstSerial; // of the first request made while it lives
        std::map<int, int> m_errors;
        std::set<unsigned long> m_failedSerials;
        friend class XConnection;
        friend void recordXError(Display* display, int errorCode, unsigned long serial);
    };

private:
    explicit XConnection(Display* display);
    void syncIfAnythingSent();
    void queryExtensions();
    friend void recordXError(Display* display, int errorCode, unsigned long serial);
    friend void markXConnectionLost(Display* display);

    Display* m_display;
    unsigned long m_root = 0;
    bool m_lost = false;
    int m_xinputOpcode = 0;
    bool m_hasXTest = false;
    int m_xkbEventBase = 0;
    QSocketNotifier* m_notifier = nullptr;
    std::map<HandlerId, EventHandler> m_handlers;
    HandlerId m_nextHandler = 1;
    bool m_dispatching = false;
    ErrorTrap* m_trap = nullptr;
    std::map<QByteArray, unsigned long> m_atoms;
};

} // namespace quorvel::x11
