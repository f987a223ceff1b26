#include "app/VersionReply.h"

#include <QRegularExpression>
#include <QString>

#include <cmath>

float newestVersionFromReply(const QByteArray& replyHead)
{
    const QByteArray head = replyHead.left(maximumVersionReplyHead);
    const int lineEnd = head.indexOf('\n');
    const QString line = QString::fromUtf8(lineEnd < 0 ? head : head.left(lineEnd)).trimmed();
    // Qt's conversion alone takes "inf", "nan" and exponents, which would offer updates that do not exist.
    static const QRegularExpression plainDecimal("^[0-9]{1,20}(\\.[0-9]{1,20})?$");
    if (!plainDecimal.match(line).hasMatch())
        return 0;
    bool converted = false;
    const float version = line.toFloat(&converted);
    return converted && std::isfinite(version) ? version : 0;
}
