#pragma once

#include <QUrl>

namespace quorvel {

// Which addresses the update client may fetch, follow a redirect to, or hand to the browser:
// https with a host, nothing else. Tests may also allow plain http to a loopback address
// written as a literal (127.0.0.1 or ::1), so that a local test server can stand in for the
// update server; the program itself never does.
class UpdateUrlPolicy final {
public:
    static UpdateUrlPolicy secureOnly() { return UpdateUrlPolicy(false); }
    static UpdateUrlPolicy allowingLoopbackHttpForTesting() { return UpdateUrlPolicy(true); }

    bool allows(const QUrl& url) const;

private:
    explicit UpdateUrlPolicy(bool allowLoopbackHttp)
        : m_allowLoopbackHttp(allowLoopbackHttp)
    {
    }

    bool m_allowLoopbackHttp;
};

} // namespace quorvel
