#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QWidget>

// The visible labels and buttons under `root` whose text does not fit the room they were given (their own size
// hint is the font's measure, margins and icon included), and visible siblings that overlap; empty when all fit.
inline QStringList textMisfits(const QWidget& root)
{
    QStringList misfits;
    const auto describe = [](const QWidget* widget, const QString& text, int needed, int given) {
        const QString name = widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
        return QString("%1 \"%2\": needs %3, has %4").arg(name, text).arg(needed).arg(given);
    };
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&root))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->text().isEmpty())
                continue;
            if (label->wordWrap()) {
                const int needed = label->heightForWidth(label->width());
                if (needed > label->height())
                    misfits << describe(label, label->text(), needed, label->height()) + " (height)";
            } else if (label->sizeHint().width() > label->width()) {
                misfits << describe(label, label->text(), label->sizeHint().width(), label->width());
            }
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
                misfits << describe(button, button->text(), button->sizeHint().width(), button->width());
        }
        if (widget->isWindow() || !widget->parentWidget())
            continue;
        for (const QObject* other : widget->parentWidget()->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(other);
            if (!sibling || sibling == widget || !sibling->isVisibleTo(&root) || sibling->isWindow())
                continue;
            if (widget < sibling && widget->geometry().intersects(sibling->geometry()))
                misfits << QString("%1 overlaps %2").arg(widget->objectName(), sibling->objectName());
        }
    }
    return misfits;
}

// The rows of a test's data table, "points": from a small desktop font to a large one.
inline void addFontRows()
{
    QTest::addColumn<int>("points");
    for (int points : {9, 11, 13})
        QTest::addRow("%d pt", points) << points;
}

// The application's font at `points` while the object lives.
class ApplicationFont
{
public:
    explicit ApplicationFont(int points) : before(QApplication::font())
    {
        QApplication::setFont(QFont("Sans Serif", points));
    }
    ~ApplicationFont() { QApplication::setFont(before); }
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

private:
    QFont before;
};

// Shows the window and lists what of it does not fit (see textMisfits).
inline QStringList shownMisfits(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {"the window was not shown"};
    return textMisfits(window);
}
