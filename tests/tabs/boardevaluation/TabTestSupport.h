#pragma once

#include "Range/text/RangeTextReader.h"
#include "foundation/Options.h"
#include "tabs/boardevaluation/BoardEvaluationTab.h"
#include "tabs/boardevaluation/BoardHitEvaluationTable.h"
#include "tabs/boardevaluation/BoardHitsBar.h"
#include "tabs/boardevaluation/HandStrengthLabel.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTextDocumentFragment>
#include <QTimer>

#include <functional>

// Shared steps of the board evaluation widget tests: rows by their names, and the user's gestures on them.
namespace TabTest {

// The plain name a label shows, without box, arrow and indentation.
inline QString nameOf(const QLabel* label)
{
    // Images read as object replacement characters.
    return QTextDocumentFragment::fromHtml(label->text()).toPlainText().remove(QChar(0xFFFC)).simplified();
}

inline QList<HandStrengthLabel*> labels(const BoardEvaluationTab& tab)
{
    return tab.getTable()->findChildren<HandStrengthLabel*>();
}

inline QStringList rowNames(const BoardEvaluationTab& tab)
{
    QStringList names;
    for (const HandStrengthLabel* label : labels(tab))
        names << nameOf(label);
    return names;
}

inline HandStrengthLabel* row(const BoardEvaluationTab& tab, const QString& name)
{
    for (HandStrengthLabel* label : labels(tab))
        if (nameOf(label) == name)
            return label;
    return nullptr;
}

inline const HandStrengthDetail& detailOf(const BoardEvaluationTab& tab, const HandStrengthLabel* label)
{
    return tab.getSchema()->getGroups()[label->groupIndex].evaluations.categories[label->entryIndex];
}

// The value widget in the row of the label.
inline QList<BoardHitsBar*> barsOf(const BoardEvaluationTab& tab, const HandStrengthLabel* label)
{
    QList<BoardHitsBar*> bars;
    for (BoardHitsBar* bar : tab.getTable()->findChildren<BoardHitsBar*>())
        if (bar->getGroupIndex() == label->groupIndex && bar->getEntryIndex() == label->entryIndex)
            bars << bar;
    return bars;
}

// The texts of a bar's labels, in their order.
inline QStringList textsOf(const BoardHitsBar* bar)
{
    QStringList texts;
    for (const QLabel* label : bar->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

inline void press(HandStrengthLabel* label, int x, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint at(x, label->height() / 2);
    QMouseEvent event(QEvent::MouseButtonPress, at, label->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(label, &event);
}

inline void hover(HandStrengthLabel* label, int x = 60)
{
    const QPoint at(x, label->height() / 2);
    QMouseEvent event(QEvent::MouseMove, at, label->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &event);
}

inline void leave(HandStrengthLabel* label)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(label, &event);
}

struct MenuSeen
{
    QStringList items;   // separators left out
    QStringList enabled; // the enabled ones
};

// Right-clicks the label at x 100, notes the context menu and triggers the item `trigger` (none: closes it).
inline MenuSeen rightClick(HandStrengthLabel* label, const QString& trigger = {})
{
    MenuSeen seen;
    // Stopped when the press returns: a click that opens no menu leaves nothing behind.
    QTimer inspect;
    inspect.setSingleShot(true);
    QObject::connect(&inspect, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            seen.items << action->text();
            if (action->isEnabled())
                seen.enabled << action->text();
            if (action->text() == trigger)
                action->trigger();
        }
        menu->close();
    });
    inspect.start(0);
    press(label, 100, Qt::RightButton);
    return seen;
}

inline std::string sortedText(const Range::HandRange& range)
{
    return HandRangeStringReader(&range).ToSortedString();
}

// Sets the empty-row option for the life of the object.
class EmptyRowsShown
{
public:
    explicit EmptyRowsShown(bool shown) { Options::setFlag("removeEmptyLinesFromBoardEvaluationTabs", !shown); }
    ~EmptyRowsShown() { Options::setFlag("removeEmptyLinesFromBoardEvaluationTabs", true); }
};

} // namespace TabTest
