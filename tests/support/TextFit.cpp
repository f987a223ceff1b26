#include "TextFit.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPicture>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>

#include <qcustomplot.h>

#include <algorithm>

namespace {

// The style's own measures are protected members; a pointer to them through a derived class reads them.
struct PushButtonAccess : QPushButton
{
    using QPushButton::initStyleOption;
};
struct LineEditAccess : QLineEdit
{
    using QLineEdit::initStyleOption;
};
struct TabBarAccess : QTabBar
{
    using QTabBar::tabSizeHint;
};
struct HeaderAccess : QHeaderView
{
    using QHeaderView::sectionSizeFromContents;
};

const QChar ellipsis(0x2026);
// QLineEdit keeps this many pixels free on either side of its text.
constexpr int lineEditSideMargin = 2;

bool isScrollViewport(const QWidget& widget)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget.parentWidget());
    return area && area->viewport() == &widget;
}

// The part of the widget its ancestors leave on the screen, up to its window or the viewport of a scroll area.
QSize visibleSize(const QWidget& widget)
{
    QRect shown = widget.rect();
    const QWidget* child = &widget;
    for (const QWidget* parent = widget.parentWidget(); parent && !child->isWindow(); parent = parent->parentWidget()) {
        if (isScrollViewport(*parent))
            break;
        shown = shown.translated(child->pos()) & parent->rect();
        child = parent;
    }
    return shown.isValid() ? shown.size() : QSize(0, 0);
}

std::vector<TextFit> labelFits(const QLabel& label)
{
    if (label.text().isEmpty() || !label.pixmap(Qt::ReturnByValue).isNull() || label.movie() ||
        !label.picture(Qt::ReturnByValue).isNull())
        return {};
    const QSize room = visibleSize(label);
    if (label.wordWrap())
        return {{label.text(), label.heightForWidth(label.width()), room.height(), true}};
    return {{label.text(), label.sizeHint().width(), room.width()}};
}

int pushButtonWidth(const QPushButton& button)
{
    QStyleOptionButton option;
    (button.*(&PushButtonAccess::initStyleOption))(&option);
    QSize contents = button.fontMetrics().size(Qt::TextShowMnemonic, option.text);
    if (!option.icon.isNull())
        contents.rwidth() += option.iconSize.width() + 4; // as QPushButton::sizeHint
    if (button.menu())
        contents.rwidth() += button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button);
    // Styles give text buttons a least width; measuring beyond it leaves only what the text needs.
    constexpr int beyondLeastWidth = 1000;
    contents.rwidth() += beyondLeastWidth;
    return button.style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, &button).width() -
           beyondLeastWidth;
}

std::vector<TextFit> buttonFits(const QAbstractButton& button)
{
    if (button.text().isEmpty())
        return {};
    if (const auto* tool = qobject_cast<const QToolButton*>(&button);
        tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return {};
    const auto* push = qobject_cast<const QPushButton*>(&button);
    const int needed = push ? pushButtonWidth(*push) : button.sizeHint().width();
    return {{button.text(), needed, visibleSize(button).width()}};
}

bool inSpinBox(const QLineEdit& edit)
{
    return qobject_cast<const QAbstractSpinBox*>(edit.parentWidget()) != nullptr;
}

std::vector<TextFit> lineEditFits(const QLineEdit& edit)
{
    // A free field longer than its box scrolls on purpose; a field of bounded length and a spin box show all.
    const bool bounded = inSpinBox(edit) || edit.maxLength() < QLineEdit().maxLength();
    if (edit.displayText().isEmpty() || !bounded)
        return {};
    QStyleOptionFrame option;
    (edit.*(&LineEditAccess::initStyleOption))(&option);
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    const int clipped = edit.width() - visibleSize(edit).width();
    const int room = contents.width() - margins.left() - margins.right() - 2 * lineEditSideMargin - clipped;
    return {{edit.displayText(), edit.fontMetrics().horizontalAdvance(edit.displayText()), room}};
}

std::vector<TextFit> tabFits(const QTabBar& bar)
{
    const bool vertical = bar.shape() == QTabBar::RoundedWest || bar.shape() == QTabBar::RoundedEast ||
                          bar.shape() == QTabBar::TriangularWest || bar.shape() == QTabBar::TriangularEast;
    std::vector<TextFit> fits;
    for (int tab = 0; tab < bar.count(); ++tab) {
        if (!bar.isTabVisible(tab) || bar.tabText(tab).isEmpty())
            continue;
        const QSize needed = (bar.*(&TabBarAccess::tabSizeHint))(tab);
        // A bar with scroll buttons shows each tab whole when scrolled to it.
        const QSize given = (bar.usesScrollButtons() ? bar.tabRect(tab) : bar.tabRect(tab) & bar.rect()).size();
        fits.push_back({bar.tabText(tab), vertical ? needed.height() : needed.width(),
                        vertical ? given.height() : given.width(), vertical});
    }
    return fits;
}

std::vector<TextFit> sectionFits(const QHeaderView& header)
{
    if (!header.model())
        return {};
    std::vector<TextFit> fits;
    for (int section = 0; section < header.count(); ++section) {
        const QString text = header.model()->headerData(section, header.orientation(), Qt::DisplayRole).toString();
        if (header.isSectionHidden(section) || text.isEmpty() || text.contains(ellipsis))
            continue;
        const int needed = header.orientation() == Qt::Horizontal
                               ? header.sectionSizeHint(section)
                               : (header.*(&HeaderAccess::sectionSizeFromContents))(section).width();
        const int given = header.orientation() == Qt::Horizontal ? header.sectionSize(section) : header.width();
        fits.push_back({text, needed, given});
    }
    return fits;
}

// Texts a widget paints itself and names in its properties "paintedTexts", each with the room "paintedTextRoom".
std::vector<TextFit> paintedFits(const QWidget& widget)
{
    const QVariant room = widget.property("paintedTextRoom");
    if (!room.isValid())
        return {};
    std::vector<TextFit> fits;
    for (const QString& text : widget.property("paintedTexts").toStringList())
        fits.push_back({text, widget.fontMetrics().horizontalAdvance(text), room.toInt()});
    return fits;
}

// A plot's axis titles along their axes, and its legend off the axis rectangle and inside the plot.
std::vector<TextFit> plotFits(const QCustomPlot& plot)
{
    std::vector<TextFit> fits;
    for (QCPAxisRect* rect : plot.axisRects()) {
        for (QCPAxis* axis : rect->axes()) {
            if (axis->label().isEmpty() || !axis->visible())
                continue;
            const int room = axis->orientation() == Qt::Vertical ? rect->height() : rect->width();
            int widest = 0;
            for (const QString& line : axis->label().split('\n'))
                widest = std::max(widest, QFontMetrics(axis->labelFont()).horizontalAdvance(line));
            fits.push_back({axis->label(), widest, room});
        }
        const QCPLegend* legend = plot.legend;
        if (legend && legend->visible() && legend->itemCount() > 0) {
            // Needs no room of the data's: the height it covers of the axis rectangle, or of what lies past the plot.
            const QRect shown = legend->outerRect();
            const int covered = (shown & rect->rect()).height() + shown.height() - (shown & plot.rect()).height();
            fits.push_back({QStringLiteral("legend over the data or past the plot"), covered, 0, true});
        }
    }
    return fits;
}

QString nameOf(const QWidget& widget)
{
    const QWidget& named =
        qobject_cast<const QAbstractSpinBox*>(widget.parentWidget()) ? *widget.parentWidget() : widget;
    const QString name = named.objectName();
    return name.isEmpty() || name.startsWith("qt_") ? QString(named.metaObject()->className()) : name;
}

} // namespace

std::vector<TextFit> textFits(const QWidget& widget)
{
    if (!widget.isVisible())
        return {};
    std::vector<TextFit> fits;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        fits = labelFits(*label);
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        fits = buttonFits(*button);
    else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        fits = lineEditFits(*edit);
    else if (const auto* bar = qobject_cast<const QTabBar*>(&widget))
        fits = tabFits(*bar);
    else if (const auto* header = qobject_cast<const QHeaderView*>(&widget))
        fits = sectionFits(*header);
    else if (const auto* plot = qobject_cast<const QCustomPlot*>(&widget))
        fits = plotFits(*plot);
    else
        fits = paintedFits(widget);
    // An elided text was shortened to its room on purpose.
    fits.erase(std::remove_if(fits.begin(), fits.end(), [](const TextFit& fit) { return fit.text.contains(ellipsis); }),
               fits.end());
    return fits;
}

std::vector<Misfit> misfitsIn(const QWidget& window)
{
    std::vector<Misfit> misfits;
    const auto check = [&misfits](const QWidget& widget) {
        for (const TextFit& fit : textFits(widget))
            if (!fit.fits())
                misfits.push_back({nameOf(widget), fit});
    };
    check(window);
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (child->window() == &window)
            check(*child);
    return misfits;
}
