#include "TextFit.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPicture>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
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
struct ComboBoxAccess : QComboBox
{
    using QComboBox::initStyleOption;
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

// The part of the widget on the screen, in its own coordinates, up to its window: through scroll areas too, at the
// place they are scrolled to.
QRect shownRect(const QWidget& widget)
{
    QRect shown = widget.rect();
    QPoint offset(0, 0);
    const QWidget* child = &widget;
    for (const QWidget* parent = widget.parentWidget(); parent && !child->isWindow(); parent = parent->parentWidget()) {
        offset += child->pos();
        shown &= parent->rect().translated(-offset);
        child = parent;
    }
    return shown;
}

// The part of the widget the player can bring on the screen, in its own coordinates: as shownRect, but whole within an
// enclosing scroll area whose horizontal scroll bar is in sight, which scrolls to any part of it, and whole along an
// enclosing scroll area whose vertical scroll bar alone is in sight, within its width.
QRect reachableRect(const QWidget& widget)
{
    const auto inSight = [](const QScrollBar* bar) { return bar && bar->isVisible() && !shownRect(*bar).isEmpty(); };
    QRect shown = widget.rect();
    QPoint offset(0, 0);
    const QWidget* child = &widget;
    for (const QWidget* parent = widget.parentWidget(); parent && !child->isWindow(); parent = parent->parentWidget()) {
        const auto* area =
            isScrollViewport(*parent) ? static_cast<const QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
        if (area && inSight(area->horizontalScrollBar()))
            break;
        offset += child->pos();
        const QRect bounds = parent->rect().translated(-offset);
        if (area && inSight(area->verticalScrollBar())) {
            shown.setLeft(std::max(shown.left(), bounds.left()));
            shown.setRight(std::min(shown.right(), bounds.right()));
            break;
        }
        shown &= bounds;
        child = parent;
    }
    return shown;
}

// The width of a column a view shows along `shown` (the part of the view's viewport or header on the screen) from
// `position`: all of it where the view's scroll bar is in sight to scroll to it, else the part within `shown`.
int shownColumnWidth(const QAbstractScrollArea& view, const QRect& shown, int position, int width)
{
    const QScrollBar* bar = view.horizontalScrollBar();
    if (bar && bar->isVisible() && !shownRect(*bar).isEmpty())
        return width;
    return std::clamp(std::min(position + width, shown.right() + 1) - std::max(position, shown.left()), 0, width);
}

std::vector<TextFit> labelFits(const QLabel& label)
{
    if (label.text().isEmpty() || !label.pixmap(Qt::ReturnByValue).isNull() || label.movie() ||
        !label.picture(Qt::ReturnByValue).isNull())
        return {};
    const QSize room = visibleSize(label);
    if (label.wordWrap())
        return {{label.text(), label.heightForWidth(label.width()), room.height(), true}};
    // As wide as its text and as high as its lines within what its parents show; its frame and margins may give way,
    // the text drawn centred over them.
    const int lines = label.sizeHint().height() - (label.height() - label.contentsRect().height()) - 2 * label.margin();
    return {{label.text(), label.sizeHint().width(), room.width()},
            {label.text(), std::max(lines, label.fontMetrics().height()), room.height(), true}};
}

// A box that shows a line of text (a field, a spin box, a drop-down, a push button) is as tall as its style makes it
// for its font.
TextFit heightFit(const QWidget& box, const QString& text)
{
    return {text, box.minimumSizeHint().height(), visibleSize(box).height(), true};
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
    std::vector<TextFit> fits{{button.text(), needed, visibleSize(button).width()}};
    if (push)
        fits.push_back(heightFit(button, button.text()));
    else
        fits.push_back({button.text(), button.fontMetrics().height(), visibleSize(button).height(), true});
    return fits;
}

bool inSpinBox(const QLineEdit& edit)
{
    return qobject_cast<const QAbstractSpinBox*>(edit.parentWidget()) != nullptr;
}

std::vector<TextFit> lineEditFits(const QLineEdit& edit)
{
    if (edit.displayText().isEmpty() || qobject_cast<const QComboBox*>(edit.parentWidget()))
        return {};
    const QWidget& box = inSpinBox(edit) ? *edit.parentWidget() : static_cast<const QWidget&>(edit);
    std::vector<TextFit> fits{heightFit(box, edit.displayText())};
    // A free field longer than its box scrolls on purpose; a field of bounded length and a spin box show all.
    if (!inSpinBox(edit) && edit.maxLength() >= QLineEdit().maxLength())
        return fits;
    QStyleOptionFrame option;
    (edit.*(&LineEditAccess::initStyleOption))(&option);
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    const int clipped = edit.width() - visibleSize(edit).width();
    const int room = contents.width() - margins.left() - margins.right() - 2 * lineEditSideMargin - clipped;
    fits.push_back({edit.displayText(), edit.fontMetrics().horizontalAdvance(edit.displayText()), room});
    return fits;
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
        const QSize contents = (header.*(&HeaderAccess::sectionSizeFromContents))(section);
        int needed = header.orientation() == Qt::Horizontal ? header.sectionSizeHint(section) : contents.width();
        // The header measures every title with the sort arrow's room; only the section sorted by shows the arrow.
        if (header.orientation() == Qt::Horizontal && header.isSortIndicatorShown() &&
            header.sortIndicatorSection() != section)
            needed -= contents.height() + header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        const auto* view = qobject_cast<const QAbstractScrollArea*>(header.parentWidget());
        const int position = header.sectionViewportPosition(section);
        const int given = header.orientation() == Qt::Vertical ? header.width()
                          : view ? shownColumnWidth(*view, reachableRect(header), position, header.sectionSize(section))
                                 : header.sectionSize(section);
        fits.push_back({text, needed, given});
        if (header.orientation() == Qt::Horizontal && fits.size() == 1)
            fits.push_back({text, header.fontMetrics().height(), visibleSize(header).height(), true});
    }
    return fits;
}

// A drop-down is as tall as its style makes it for its font, and, where the user only picks, as wide as the style
// makes it for its longest entry with its icon (measured as QComboBox measures entries): the one the list shows and
// the box shows once it is chosen.
std::vector<TextFit> comboBoxFits(const QComboBox& box)
{
    const QSize room = visibleSize(box);
    std::vector<TextFit> fits{heightFit(box, box.currentText())};
    if (box.isEditable())
        return fits;
    const QFontMetrics& metrics = box.fontMetrics();
    QString longest;
    int widest = 0;
    bool icons = false;
    for (int item = 0; item < box.count(); ++item) {
        const QString text = box.itemText(item);
        const bool icon = !box.itemIcon(item).isNull();
        icons = icons || icon;
        const int width = metrics.boundingRect(text).width() + (icon ? box.iconSize().width() + 4 : 0);
        if (width > widest) {
            widest = width;
            longest = text;
        }
    }
    if (longest.isEmpty())
        return fits;
    QSize contents(widest, std::max(metrics.height(), 14) + 2);
    if (icons)
        contents.setHeight(std::max(contents.height(), box.iconSize().height() + 2));
    QStyleOptionComboBox option;
    (box.*(&ComboBoxAccess::initStyleOption))(&option);
    fits.push_back(
        {longest, box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &box).width(), room.width()});
    return fits;
}

// Each shown column of a table holds the widest text of its cells as its delegate lays it out, the grid line beside.
// A table scrolls on purpose where its scroll bar is in sight: a column is measured against its own width there, else
// against the part of it on the screen (a scroll bar that only scrolling the page brings into sight hides the column
// as well as a narrow parent does), or that a page scrolling sideways with its scroll bar in sight brings on it.
std::vector<TextFit> cellFits(const QTableView& table)
{
    const QRect shown = reachableRect(*table.viewport());
    const QAbstractItemModel* model = table.model();
    if (!model)
        return {};
    // The first rows tell: a long table's columns hold one kind of text each.
    constexpr int rowsLookedAt = 2000;
    const int rows = std::min(model->rowCount(table.rootIndex()), rowsLookedAt);
    const int grid = table.showGrid() ? 1 : 0;
    std::vector<TextFit> fits;
    TextFit lowest;
    const int tableLine = table.fontMetrics().height();
    for (int column = 0; column < model->columnCount(table.rootIndex()); ++column) {
        if (table.isColumnHidden(column))
            continue;
        TextFit widest{QString(), 0,
                       shownColumnWidth(table, shown, table.columnViewportPosition(column), table.columnWidth(column))};
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = model->index(row, column, table.rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            if (table.isRowHidden(row) || text.isEmpty())
                continue;
            const int needed = table.sizeHintForIndex(index).width() + grid;
            if (needed > widest.needed)
                widest = {text, needed, widest.given};
            // Each row at least a line of its text high.
            const QVariant font = index.data(Qt::FontRole);
            const int line =
                font.isValid() ? QFontMetrics(font.value<QFont>().resolve(table.font())).height() : tableLine;
            if (table.rowHeight(row) - grid < line && (lowest.text.isEmpty() || table.rowHeight(row) < lowest.given))
                lowest = {text, line, table.rowHeight(row) - grid, true};
        }
        if (!widest.text.isEmpty())
            fits.push_back(widest);
    }
    if (!lowest.text.isEmpty())
        fits.push_back(lowest);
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

// The scroll area whose viewport `widget` is, where the player can bring its scroll bar along the axis in sight.
const QAbstractScrollArea* scrollingAlong(const QWidget& widget, bool vertical)
{
    if (!isScrollViewport(widget))
        return nullptr;
    const auto* area = static_cast<const QAbstractScrollArea*>(widget.parentWidget());
    const QScrollBar* bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
    return bar && bar->isVisible() && !reachableRect(*bar).isEmpty() ? area : nullptr;
}

// The room along an axis around `centre` (in `widget`'s coordinates, between `first` and `last`) that the player can
// bring on the screen at once: its ancestors cut it where they stand, up to the viewport of a scroll area that
// scrolls along the axis; there the viewport's own reachable length bounds it instead, wherever it is scrolled to.
int reachableRoom(const QWidget& widget, int first, int last, int centre, bool vertical)
{
    QPoint offset(0, 0);
    const QWidget* child = &widget;
    for (const QWidget* parent = widget.parentWidget(); parent && !child->isWindow(); parent = parent->parentWidget()) {
        if (scrollingAlong(*parent, vertical)) {
            const int length = std::max(0, 2 * std::min(centre - first, last - centre) + 1);
            const int extent = vertical ? parent->height() : parent->width();
            const int reach = reachableRoom(*parent, 0, extent - 1, extent / 2, vertical);
            return std::min(length, reach);
        }
        offset += child->pos();
        const QRect bounds = parent->rect().translated(-offset);
        first = std::max(first, vertical ? bounds.top() : bounds.left());
        last = std::min(last, vertical ? bounds.bottom() : bounds.right());
        child = parent;
    }
    return std::max(0, 2 * std::min(centre - first, last - centre) + 1);
}

// A plot's axis titles along their axes, centred on the part of the axis on the screen (a scroll area that shows only
// part of the plot and cannot scroll along the axis cuts a title as a narrow parent does; one that can, cuts it to
// its viewport), and its legend off the axis rectangle and inside the plot.
std::vector<TextFit> plotFits(const QCustomPlot& plot)
{
    std::vector<TextFit> fits;
    for (QCPAxisRect* rect : plot.axisRects()) {
        for (QCPAxis* axis : rect->axes()) {
            if (axis->label().isEmpty() || !axis->visible())
                continue;
            const bool vertical = axis->orientation() == Qt::Vertical;
            const QRect axisRect = rect->rect() & plot.rect();
            const int centre = vertical ? rect->rect().center().y() : rect->rect().center().x();
            const int first = vertical ? axisRect.top() : axisRect.left();
            const int last = vertical ? axisRect.bottom() : axisRect.right();
            const int room = axisRect.isEmpty() ? 0 : reachableRoom(plot, first, last, centre, vertical);
            int widest = 0;
            for (const QString& line : axis->label().split('\n'))
                widest = std::max(widest, QFontMetrics(axis->labelFont()).horizontalAdvance(line));
            fits.push_back({axis->label(), widest, room});
        }
        const QCPLegend* legend = plot.legend;
        if (legend && legend->visible() && legend->itemCount() > 0) {
            // Needs no room of the data's: the height it covers of the axis rectangle, or of what lies past the plot.
            const QRect placed = legend->outerRect();
            const int covered = (placed & rect->rect()).height() + placed.height() - (placed & plot.rect()).height();
            fits.push_back({QStringLiteral("legend over the data or past the plot"), covered, 0, true});
        }
    }
    return fits;
}

// The tooltip the pointer over the widget brings up: its own, else that of the nearest ancestor that has one, as the
// tooltip event passes up. Plain text.
QString toolTipOver(const QWidget& widget)
{
    for (const QWidget* shown = &widget; shown; shown = shown->isWindow() ? nullptr : shown->parentWidget()) {
        const QString tip = shown->toolTip();
        if (!tip.isEmpty())
            return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
    }
    return QString();
}

// Whether `tip` holds every part an elided text kept, in order.
bool holdsWhole(const QString& tip, const QString& elided)
{
    int from = 0;
    for (const QString& part : elided.split(ellipsis, Qt::SkipEmptyParts)) {
        from = tip.indexOf(part.trimmed(), from);
        if (from < 0)
            return false;
        from += part.trimmed().size();
    }
    return true;
}

QString nameOf(const QWidget& widget)
{
    const QWidget& named =
        qobject_cast<const QAbstractSpinBox*>(widget.parentWidget()) ? *widget.parentWidget() : widget;
    const QString name = named.objectName();
    return name.isEmpty() || name.startsWith("qt_") ? QString(named.metaObject()->className()) : name;
}

} // namespace

QString TextFit::room() const
{
    if (elided)
        return QStringLiteral("cut short, and no tooltip over it holds it whole");
    return QStringLiteral("needs %1 px, has %2 px%3").arg(needed).arg(given).arg(vertical ? " (height)" : "");
}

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
    else if (const auto* box = qobject_cast<const QComboBox*>(&widget))
        fits = comboBoxFits(*box);
    else if (const auto* table = qobject_cast<const QTableView*>(&widget))
        fits = cellFits(*table);
    else if (const auto* plot = qobject_cast<const QCustomPlot*>(&widget))
        fits = plotFits(*plot);
    else
        fits = paintedFits(widget);
    // An elided text was shortened to its room on purpose: whole where the tooltip over it holds it, else cut.
    const QString tip = toolTipOver(widget);
    std::vector<TextFit> kept;
    // Only along the first room of a text, the one it was shortened to; its other room counts as any.
    QStringList seen;
    for (TextFit& fit : fits) {
        if (!fit.text.contains(ellipsis) || seen.contains(fit.text))
            kept.push_back(fit);
        else if (!holdsWhole(tip, fit.text))
            kept.push_back({fit.text, fit.given, fit.given, fit.vertical, true});
        seen << fit.text;
    }
    return kept;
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
