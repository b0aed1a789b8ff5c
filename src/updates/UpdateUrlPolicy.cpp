#include "UpdateUrlPolicy.h"

#include <QHostAddress>

namespace quorvel {

bool UpdateUrlPolicy::allows(const QUrl& url) const
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    if (scheme != u"http" || !m_allowLoopbackHttp)
        return false;
    // Only an address literal: a name such as "localhost" could resolve anywhere.
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

} // namespace quorvel
