#include "foundation/layout/ColumnRoom.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>

namespace {

// The width a cell showing `text` needs, measured by the table's own delegate, and the grid line beside it.
int cellWidth(const QTableView& table, const QString& text)
{
    QStandardItemModel probe(1, 1);
    probe.setData(probe.index(0, 0), text);
    QStyleOptionViewItem option;
    option.initFrom(table.viewport());
    option.widget = &table;
    option.font = table.font();
    option.fontMetrics = table.fontMetrics();
    const int width = table.itemDelegate()->sizeHint(option, probe.index(0, 0)).width();
    return width + (table.showGrid() ? 1 : 0);
}

// Keeps the columns' room as the table's size and sort change.
class ColumnRoom : public QObject
{
public:
    explicit ColumnRoom(QTableView& table) : QObject(&table), table(&table)
    {
        setObjectName(QStringLiteral("columnRoom"));
        table.viewport()->installEventFilter(this);
        QHeaderView* header = table.horizontalHeader();
        connect(header, &QHeaderView::sectionResized, this, &ColumnRoom::fitLastColumn);
        connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int column) { widen(column); });
    }

    void setWidestValues(const QStringList& values)
    {
        widestValues = values;
        for (int column = 0; column < table->horizontalHeader()->count(); ++column)
            table->horizontalHeader()->resizeSection(column, neededWidth(column));
        holdAllColumns();
        fitLastColumn();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            fitLastColumn();
        return QObject::eventFilter(watched, event);
    }

private:
    // The title's room and the widest value's; the header measures every title with the arrow's room, which only the
    // column sorted by shows.
    int neededWidth(int column) const
    {
        const QHeaderView* header = table->horizontalHeader();
        int title = header->sectionSizeHint(column);
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() != column)
            title -=
                header->sizeHint().height() + header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        return std::max(title, cellWidth(*table, widestValues.value(column)));
    }

    void widen(int column)
    {
        QHeaderView* header = table->horizontalHeader();
        if (column < 0 || column >= header->count())
            return;
        const int needed = neededWidth(column);
        if (header->sectionSize(column) < needed)
            header->resizeSection(column, needed);
        holdAllColumns();
    }

    // The table is as wide as all its columns need beside a vertical scroll bar, so that a page too narrow for it
    // scrolls to them, its scroll bar in sight, rather than the table, whose own scroll bar may lie below the page's
    // edge.
    void holdAllColumns()
    {
        // The others at the widths they have (never below their own), the last one at its own.
        const QHeaderView* header = table->horizontalHeader();
        const int last = header->logicalIndex(header->count() - 1);
        if (last < 0)
            return;
        const int width = header->length() - header->sectionSize(last) + neededWidth(last);
        table->setMinimumWidth(width + 2 * table->frameWidth() +
                               table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table));
    }

    // Stretches the last column where the others leave it its width, else gives it that width: the table scrolls.
    void fitLastColumn()
    {
        QHeaderView* header = table->horizontalHeader();
        const int last = header->logicalIndex(header->count() - 1);
        if (last < 0 || fitting)
            return;
        fitting = true;
        holdAllColumns();
        const int width = neededWidth(last);
        const int left = table->viewport()->width() - (header->length() - header->sectionSize(last));
        header->setStretchLastSection(left >= width);
        if (left < width)
            header->resizeSection(last, width);
        fitting = false;
    }

    QPointer<QTableView> table;
    QStringList widestValues;
    bool fitting = false;
};

} // namespace

void keepColumnRoom(QTableView& table, const QStringList& widestValues)
{
    table.ensurePolished();
    auto* room = static_cast<ColumnRoom*>(table.findChild<QObject*>(QStringLiteral("columnRoom")));
    if (!room)
        room = new ColumnRoom(table);
    room->setWidestValues(widestValues);
}
