/*
 * Builds the form with two pairs of percent boxes and passes their values, as fractions, to the
 * selector it owns. The pool and the opposing range arrive separately and in either order; after
 * each, the page works out anew whether it can be used. A request then goes from
 * startCalculation() to the selector, and the chosen masks come back through the selector's
 * signal, which the page emits again as its own. The boxes are the only place where the bounds are
 * kept, so each request takes what they show at its start.
 */
#include "input/rangeeditor/EquityRangeSelectorTab.h"

#include "foundation/layout/TextRoom.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

#include <algorithm>

namespace {

QDoubleSpinBox* percentBox(QWidget* parent, const char* name, double value)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setMinimum(0);
    // Must come before setValue(): a new QDoubleSpinBox ends at 99.99, and an initial value of 100
    // would be cut to that.
    box->setMaximum(100);
    box->setDecimals(2);
    box->setSingleStep(1);
    box->setValue(value);
    return box;
}

float fractionOf(const QDoubleSpinBox& box)
{
    return static_cast<float>(box.value() / 100.0);
}

} // namespace

EquityRangeSelectorTab::EquityRangeSelectorTab(QWidget* parent) : QWidget(parent)
{
    setupUi();
    connect(&selector, &EquityRangeSelector::calculationFinished, this,
            &EquityRangeSelectorTab::selectionCalculationFinished);
    // Neither the pool nor the range is set yet, so the page starts disabled.
    updateEnabled();
}

EquityRangeSelectorTab::~EquityRangeSelectorTab() = default;

void EquityRangeSelectorTab::setThreadPool(ThreadPool* pool)
{
    threadPool = pool;
    // A null pool is not handed on to the selector; it only disables the page below.
    if (threadPool)
        selector.setThreadPool(threadPool);
    updateEnabled();
}

void EquityRangeSelectorTab::setOtherRange(const Range::HandRange* range)
{
    otherRange = range;
    updateEnabled();
}

void EquityRangeSelectorTab::startCalculation(const std::string& range1Text, const std::string& boardText,
                                              const std::string& deadText)
{
    // Equal bounds pass, for example 40 to 40. On a return here the selector is not touched: a
    // request already running goes on, and this call leads to no calculationFinished.
    if (equityUpperBound->value() < equityLowerBound->value() ||
        percentileUpperBound->value() < percentileLowerBound->value())
        return;
    selector.startCalculation(range1Text, otherRange, boardText, deadText, fractionOf(*equityLowerBound),
                              fractionOf(*equityUpperBound), fractionOf(*percentileLowerBound),
                              fractionOf(*percentileUpperBound));
}

void EquityRangeSelectorTab::cancelCalculation()
{
    selector.terminate();
    updateEnabled();
}

bool EquityRangeSelectorTab::isRunning() const
{
    return selector.isRunning();
}

void EquityRangeSelectorTab::selectionCalculationFinished(std::vector<BoardType> cards)
{
    // Passes the masks on unchanged, so that a user of the page needs no access to the selector
    // inside it.
    emit calculationFinished(cards);
}

void EquityRangeSelectorTab::updateEnabled()
{
    // Disabling the page disables its child widgets with it, so the bounds cannot be edited
    // either.
    setEnabled(threadPool && otherRange);
}

void EquityRangeSelectorTab::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("EquityRangeSelectorTab");
    resize(332, 300);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName("gridLayout");

    label_12 = new QLabel(this);
    label_12->setObjectName("label_12");
    gridLayout->addWidget(label_12, 0, 0, 1, 3);
    equityLowerBound = percentBox(this, "equityLowerBound", 0);
    gridLayout->addWidget(equityLowerBound, 1, 0, 1, 1);
    label_13 = new QLabel(this);
    label_13->setObjectName("label_13");
    label_13->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(label_13, 1, 1, 1, 1);
    equityUpperBound = percentBox(this, "equityUpperBound", 100);
    gridLayout->addWidget(equityUpperBound, 1, 2, 1, 1);

    label_14 = new QLabel(this);
    label_14->setObjectName("label_14");
    gridLayout->addWidget(label_14, 2, 0, 1, 3);
    percentileLowerBound = percentBox(this, "percentileLowerBound", 0);
    gridLayout->addWidget(percentileLowerBound, 3, 0, 1, 1);
    label_15 = new QLabel(this);
    label_15->setObjectName("label_15");
    label_15->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(label_15, 3, 1, 1, 1);
    percentileUpperBound = percentBox(this, "percentileUpperBound", 100);
    gridLayout->addWidget(percentileUpperBound, 3, 2, 1, 1);

    label = new QLabel(this);
    label->setObjectName("label");
    label->setWordWrap(true);
    gridLayout->addWidget(label, 4, 0, 1, 3);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0, 1, 3);

    // The spacer in row 5 gets the largest share of spare height, which keeps the boxes near the
    // top. Columns 0 and 2 share the spare width equally, and the word between the bounds keeps
    // its own width.
    gridLayout->setRowStretch(1, 1);
    gridLayout->setRowStretch(3, 1);
    gridLayout->setRowStretch(4, 2);
    gridLayout->setRowStretch(5, 4);
    gridLayout->setColumnStretch(0, 1);
    gridLayout->setColumnStretch(2, 1);

    label_12->setBuddy(equityLowerBound);
    label_14->setBuddy(percentileLowerBound);
    // The texts and suffixes must be in place before the measuring below, as both the box widths
    // and the height of the wrapped note depend on them.
    retranslateUi();
    // Each bound as wide as its style needs for "100.00%" in the font, the layout's share notwithstanding.
    for (QDoubleSpinBox* box : {equityLowerBound, equityUpperBound, percentileLowerBound, percentileUpperBound})
        box->setMinimumWidth(TextRoom::hintWidth(*box, 0));
    // The wrapped note takes as many lines as the font needs at the tab's width.
    ensurePolished();
    const int least = gridLayout->totalHeightForWidth(width());
    setMinimumHeight(least);
    // Only ever grows the page: with 300 set above, a needed height of 340 gives 340, while 260
    // leaves 300.
    resize(width(), std::max(height(), least));
}

// Reaches into every label and box, so it can run only after setupUi() has created them. The
// suffix is display only; value() still returns the bare number.
void EquityRangeSelectorTab::retranslateUi()
{
    setWindowTitle(tr("Form"));
    label_12->setText(tr("Only Hands with Equity"));
    equityLowerBound->setSuffix(tr("%"));
    label_13->setText(tr("to"));
    equityUpperBound->setSuffix(tr("%"));
    label_14->setText(tr("Only Best (rated by Equity)"));
    percentileLowerBound->setSuffix(tr("%"));
    label_15->setText(tr("to"));
    percentileUpperBound->setSuffix(tr("%"));
    label->setText(tr("Please note: These calculations may take a while for wide postflop ranges."));
}
