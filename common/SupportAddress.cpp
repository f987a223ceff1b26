/*
 * Hands out the build's VQ_SUPPORT_ADDRESS as a QString over static data.
 */
#include "common/SupportAddress.h"

QString supportAddress()
{
    return QStringLiteral(VQ_SUPPORT_ADDRESS);
}
