/*
 * Checks a saved layout before it is used. The splitter state is parsed from its bytes, and
 * failure at any step gives no sizes rather than some of them; the two other checks are pure tests
 * on values passed in.
 */
#include "foundation/model/SavedLayout.h"

#include "foundation/model/DataStreamReading.h"

#include <QDataStream>

#include <algorithm>
#include <numeric>

namespace SavedLayout {

std::optional<QList<int>> splitterSizes(const QByteArray& state)
{
    constexpr qint32 splitterMarker = 0xff;
    constexpr qint32 newestVersion = 1;
    QDataStream in(state);
    in.setVersion(QDataStream::Qt_5_0);
    qint32 marker = 0;
    qint32 version = 0;
    in >> marker >> version;
    if (in.status() != QDataStream::Ok || marker != splitterMarker || version < 0 || version > newestVersion)
        return std::nullopt;
    qint32 count = 0;
    // Four bytes a size: with 12 bytes left, a count above 3 is refused before the loop runs.
    if (!StoredData::readCount(in, 4, count))
        return std::nullopt;
    QList<int> sizes;
    for (qint32 i = 0; i < count; ++i) {
        qint32 size = 0;
        in >> size;
        sizes.append(size);
    }
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return sizes;
}

bool splitterSizesFit(const QList<int>& saved, const QList<int>& least, int room)
{
    // Equal lengths make the shared index below valid for both lists.
    if (saved.size() != least.size() || saved.isEmpty())
        return false;
    for (int pane = 0; pane < saved.size(); ++pane)
        if (saved[pane] < 0 || saved[pane] < least[pane])
            return false;
    // The 64-bit start value keeps the sum from overflowing: two panes of 2000000000 already
    // exceed an int.
    const qint64 total = std::accumulate(saved.begin(), saved.end(), qint64(0));
    return total <= room;
}

bool positionOnScreens(const QPoint& corner, const QList<QRect>& screens)
{
    return std::any_of(screens.begin(), screens.end(),
                       [&corner](const QRect& screen) { return screen.contains(corner); });
}

} // namespace SavedLayout
