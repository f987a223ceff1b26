/*
 * Brings back a saved splitter and window layout only where the stored values have the expected
 * type and suit the screens of today. A splitter state is taken whole or not at all, while a
 * window's position, size and maximized state are judged one by one, so a bad one does not stop
 * the others.
 */
#include "foundation/layout/SavedLayoutRestore.h"

#include "foundation/layout/WindowGeometry.h"
#include "foundation/model/SavedLayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QVariant>
#include <QWidget>

namespace {

// A minimum set on the pane wins over its hint: with a minimum width of 0 and a hint of 120 the
// answer is 120. A hidden pane needs nothing.
int leastLength(const QWidget& pane, Qt::Orientation orientation)
{
    if (pane.isHidden())
        return 0;
    const QSize least = pane.minimumSize();
    const QSize hint = pane.minimumSizeHint();
    if (orientation == Qt::Horizontal)
        return least.width() > 0 ? least.width() : hint.width();
    return least.height() > 0 ? least.height() : hint.height();
}

} // namespace

bool restoreSplitterState(QSplitter& splitter, const QVariant& state)
{
    // The exact type is asked for, since a QVariant would also convert a string to bytes.
    if (state.userType() != QMetaType::QByteArray)
        return false;
    const QByteArray bytes = state.toByteArray();
    const std::optional<QList<int>> saved = SavedLayout::splitterSizes(bytes);
    if (!saved)
        return false;
    QList<int> least;
    for (int pane = 0; pane < splitter.count(); ++pane)
        least.append(leastLength(*splitter.widget(pane), splitter.orientation()));
    const QScreen* screen = splitter.screen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize();
    // Handles lie only between panes: three panes with handles 5 wide leave 1910 of 1920.
    const int handles = (splitter.count() - 1) * splitter.handleWidth();
    const int room = (splitter.orientation() == Qt::Horizontal ? available.width() : available.height()) - handles;
    // The sizes are checked first, so a state that does not fit leaves the splitter untouched.
    return SavedLayout::splitterSizesFit(*saved, least, room) && splitter.restoreState(bytes);
}

void restoreWindowPlace(QWidget& window, const QVariant& position, const QVariant& size, const QVariant& maximized)
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    if (position.userType() == QMetaType::QPoint && SavedLayout::positionOnScreens(position.toPoint(), screens))
        window.move(position.toPoint());
    // A size of 0 by 600 is valid to QSize, yet empty.
    if (size.userType() == QMetaType::QSize && size.toSize().isValid() && !size.toSize().isEmpty())
        resizeWithinScreen(window, size.toSize());
    // Compared as text, so a stored bool and the string "true" both count; the other state flags
    // are kept.
    if (maximized.toString() == QLatin1String("true"))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}
