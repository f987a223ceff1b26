/*
 * Settles which web host may be used and builds addresses on it, with webHost and webAddress both
 * asking isUsableWebHost, so that an unusable host comes out as an empty QUrl.
 */
#include "common/WebHost.h"

#include <QStringList>

namespace {
bool isLoopbackHost(const QString& host)
{
    if (host == QLatin1String("localhost") || host == QLatin1String("::1"))
        return true;
    const QStringList parts = host.split('.');
    if (parts.size() != 4 || parts[0] != QLatin1String("127"))
        return false;
    for (const QString& part : parts) {
        bool number = false;
        // toUInt gives 0 for text that is no number, so a part "x" is caught by the flag and "256"
        // by the range.
        if (part.toUInt(&number) > 255 || !number)
            return false;
    }
    return true;
}
} // namespace

QUrl webHost()
{
    const QUrl host(QStringLiteral(VQ_WEB_HOST));
    return isUsableWebHost(host) ? host : QUrl();
}

bool isUsableWebHost(const QUrl& host)
{
    if (!host.isValid() || host.host().isEmpty() || !host.userInfo().isEmpty() || host.hasQuery() ||
        host.hasFragment() || (!host.path().isEmpty() && host.path() != QLatin1String("/")))
        return false;
    return host.scheme() == QLatin1String("https") ||
           (host.scheme() == QLatin1String("http") && isLoopbackHost(host.host()));
}

QUrl webAddress(const QUrl& host, const QString& path)
{
    if (!isUsableWebHost(host))
        return {};
    QUrl address = host;
    address.setPath(path);
    return address;
}
