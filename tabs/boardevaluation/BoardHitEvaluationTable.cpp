/*
 * Lays out the evaluated schema as a two-column form and paints striped rows behind it. buildRows
 * adds the header, then a title or a label with its value widget for each row that BoardHitRows
 * picks. paintEvent recomputes the stripes from the layout's size hints, so layout, spacing and
 * painting have to stay in step. Mouse signals of the labels are passed on with the label that
 * sent them.
 */
#include "tabs/boardevaluation/BoardHitEvaluationTable.h"

#include "handstrength/HandGroupSchema.h"
#include "foundation/Options.h"
#include "foundation/layout/TextRoom.h"
#include "tabs/boardevaluation/BoardHitStripes.h"
#include "tabs/boardevaluation/HandStrengthLabel.h"

#include <QFormLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVariant>

namespace {
// The same grey as the frame that the tab draws around the table.
const QColor kLineColour(160, 160, 160);
}

BoardHitEvaluationTable::BoardHitEvaluationTable(QWidget* parent) : QFrame(parent), layout(new QFormLayout(this))
{
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout->setRowWrapPolicy(QFormLayout::DontWrapRows);
    // No taller than its rows: the scroll area would hand the rows the spare height and the stripes, painted by
    // the rows' size hints, would no longer match them.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// Appends rows and clears none, so it is meant for a fresh table; the tab makes a new one for each
// rebuild.
void BoardHitEvaluationTable::buildRows(const HandGroupSchema& schema)
{
    BoardHitRows::Options options;
    options.checkBoxes = hasCheckBoxes();
    options.removeEmpty = Options::flag(QStringLiteral("removeEmptyLinesFromBoardEvaluationTabs"), true);
    options.emptyTest = emptyTest();

    appendRow(createHeaderLabel(), createHeaderValue());
    const auto& groups = schema.getGroups();
    for (const BoardHitRows::Row& row : BoardHitRows::rows(schema, options)) {
        if (row.isTitle()) {
            auto* title = new QLabel(row.text, this);
            // Keeps a "<" in a title from being read as markup, which QLabel's automatic format
            // might do.
            title->setTextFormat(Qt::PlainText);
            QFont bold = title->font();
            bold.setWeight(QFont::Bold);
            title->setFont(bold);
            appendRow(nullptr, title);
            continue;
        }
        // Both indexes point into the schema's full groups, not into the rows shown. Leaving out
        // empty rows therefore shifts nothing, and the tab can use them directly to fold a row or
        // find its hands.
        const auto group = static_cast<std::uint32_t>(row.group);
        const auto entry = static_cast<std::uint32_t>(row.entry);
        const HandStrengthDetail& detail = groups[group].evaluations.categories[entry];
        auto* label = new HandStrengthLabel(row.text, detail.key, entry, group, this);
        label->setTextFormat(Qt::RichText);
        // Its whole text, however narrow the tab: the scroll area scrolls sideways instead of cutting it.
        label->setMinimumWidth(TextRoom::hintWidth(*label, 180));
        // Only the property's presence counts: paintEvent asks whether it is valid and does not
        // read the 1.
        if (row.subelement)
            label->setProperty("subelement", 1);
        connect(label, &HandStrengthLabel::clicked, this, &BoardHitEvaluationTable::forwardClick);
        connect(label, &HandStrengthLabel::hovered, this, &BoardHitEvaluationTable::forwardHover);
        connect(label, &HandStrengthLabel::hoverLost, this, &BoardHitEvaluationTable::forwardHoverLoss);
        appendRow(label, createValueWidget(&detail, group, entry));
    }
}

// A null label leaves the left cell empty, and paintEvent recognises a title row by exactly that.
void BoardHitEvaluationTable::appendRow(QWidget* label, QWidget* value)
{
    if (label)
        layout->setWidget(nextRow, QFormLayout::LabelRole, label);
    layout->setWidget(nextRow, QFormLayout::FieldRole, value);
    ++nextRow;
}

// Extra vertical lines inside the value column, as x positions in the table's coordinates. There
// are none by default.
std::vector<int> BoardHitEvaluationTable::columnLines(const QWidget*) const
{
    return {};
}

void BoardHitEvaluationTable::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int s = layout->verticalSpacing();
    // Each stripe reaches half the spacing above and below its row. With a margin of 3, a spacing
    // of 6 and rows 20 high, the first stripe covers 0 to 26 and its row 3 to 23; the next stripe
    // starts at 26.
    int y = layout->contentsMargins().top() - s / 2;
    bool alternate = false;
    for (int r = 0; r < layout->rowCount(); ++r) {
        QLayoutItem* field = layout->itemAt(r, QFormLayout::FieldRole);
        if (!field)
            continue;
        QLayoutItem* label = layout->itemAt(r, QFormLayout::LabelRole);
        const int rowHeight = field->sizeHint().height() + s;
        BoardHitStripes::Kind kind = BoardHitStripes::Kind::Title;
        if (label)
            kind = label->widget() && label->widget()->property("subelement").isValid()
                       ? BoardHitStripes::Kind::SubEntry
                       : BoardHitStripes::Kind::Entry;
        QLinearGradient gradient(0, y, 0, y + rowHeight);
        gradient.setStops(BoardHitStripes::stops(kind, alternate));
        painter.fillRect(QRect(0, y, width(), rowHeight), gradient);
        if (label && field->widget()) {
            painter.setPen(kLineColour);
            const QWidget* fieldWidget = field->widget();
            std::vector<int> xs = columnLines(fieldWidget);
            // Separates the label column from the value column, 5 pixels left of the value widget.
            xs.push_back(fieldWidget->x() - 5);
            for (int x : xs)
                painter.drawLine(x, y, x, y + rowHeight);
        }
        y += rowHeight;
        alternate = !alternate;
    }
}

// sender() is set only while a slot runs for a signal, so the forwarding slots must be reached
// through their connections. Called directly they would pass on a null label, which the tab's
// click handler ignores.
void BoardHitEvaluationTable::forwardClick(QMouseEvent* ev)
{
    emit clicked(qobject_cast<HandStrengthLabel*>(sender()), ev);
}

void BoardHitEvaluationTable::forwardHover(QMouseEvent* ev)
{
    emit hovered(qobject_cast<HandStrengthLabel*>(sender()), ev);
}

void BoardHitEvaluationTable::forwardHoverLoss(QEvent* ev)
{
    emit hoverLost(qobject_cast<HandStrengthLabel*>(sender()), ev);
}
