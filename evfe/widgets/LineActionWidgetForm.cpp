// The row's widgets: built once by the constructor, texts set apart so they pass through translation together.
#include "evfe/widgets/LineActionWidget.h"

#include "common/Formatting.h"
#include "evfe/LineAction.h"
#include "evfe/widgets/LineActionTexts.h"
#include "foundation/IconButton.h"
#include "input/lines/HandRangeLine.h"
#include "foundation/layout/TextRoom.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {
// The result panel of a reaction is at most 32 high as designed, and 39 + 32 gives the 71 below,
// so a change to one of the three needs the others.
constexpr int firstActionHeight = 39;
constexpr int reactionHeight = 71;
constexpr int controlStripWidth = 350;

// A caption or figure of the results: 20 high, or a line of its font and the figure's border where more.
int rowHeight(const QLabel& label)
{
    constexpr int least = 20;
    constexpr int border = 2;
    // A font 15 high needs 17, so the label keeps 20; a font 24 high raises it to 26.
    return std::max(least, label.fontMetrics().height() + border);
}

// Used for the real box and for the one stripWidth measures. The width hint of a spin box depends
// on its range, so both must get the same one.
QDoubleSpinBox* newSizeBox(QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(0.0, 9999.0);
    return box;
}

// Shared with stripWidth for the same reason. Rich text collapses ordinary spaces, hence the
// &nbsp; before the word.
QLabel* newSizeCaption(const QString& verb, QWidget* parent)
{
    auto* caption = new QLabel(parent);
    caption->setTextFormat(Qt::RichText);
    caption->setText("&nbsp;&nbsp;" + LineActionTexts::sizeWord(verb) + " ");
    return caption;
}

// The form's width, or what the four buttons, the widest size caption, the size box and its unit need in the row's
// font: the same for every row, so that all range lines end alike.
int stripWidth(QWidget& row)
{
    int captionWidth = 0;
    for (const char* verb : {"raise", "3-bet", "bet"}) {
        // Measured on throwaway children of the row, so that they take its font. The unique_ptr
        // deletes them on return, which also removes them from the row's children.
        const std::unique_ptr<QLabel> caption(newSizeCaption(QString::fromLatin1(verb), &row));
        captionWidth = TextRoom::hintWidth(*caption, captionWidth);
    }
    const std::unique_ptr<QDoubleSpinBox> box(newSizeBox(&row));
    const std::unique_ptr<QLabel> unit(new QLabel(QStringLiteral(" BB  "), &row));
    const std::unique_ptr<QPushButton> button(iconButton(&row, QString(), QString()));
    // Counts four buttons and a size box even for a row without them, since the strips of
    // different rows must come out equally wide. A need of 330 leaves the strip at 350; a need of
    // 380 widens it to 380.
    const int needed = 4 * iconButtonSide(*button) + captionWidth + TextRoom::hintWidth(*box, 0) + TextRoom::hintWidth(*unit, 0);
    return std::max(controlStripWidth, needed);
}
} // namespace

// Runs once, after playerName and action are set, as both are read here. The strip, and for a
// reaction the panel, must exist before retranslateUi, which uses the strip's buttons unchecked.
void LineActionWidget::setupUi(bool createDetermineButton)
{
    auto* rows = new QVBoxLayout(this);
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);

    auto* firstLine = new QWidget(this);
    auto* firstLayout = new QHBoxLayout(firstLine);
    firstLayout->setSpacing(0);
    firstLayout->setContentsMargins(0, 0, 0, 0);

    auto* actionCaption = new QLabel(firstLine);
    actionCaption->setObjectName("actionCaption");
    actionCaption->setMinimumWidth(80);
    actionCaption->setText(" " + playerName + " " + QString::fromStdString(action->verb) + "s" + " ");

    rangeLine = new HandRangeLine(firstLine);
    rangeLine->setObjectName("rangeLine");
    rangeLine->setGroupMode(false);
    rangeLine->setNode(action->range);

    firstLayout->addWidget(actionCaption, 0);
    firstLayout->addWidget(rangeLine, 10);
    // The strip's width is fixed, so its stretch factor cannot widen it and the spare room goes to
    // the range line.
    firstLayout->addWidget(createControlStrip(createDetermineButton), 3);
    rows->addWidget(firstLine);

    // Without this call placeholderLabel stays null, which is how hasResultPanel and retranslateUi
    // recognise the first action's row.
    if (!action->firstToAct)
        rows->addWidget(createResultPanel());
    retranslateUi();
    TextRoom::fitMaximumHeight(*this, action->firstToAct ? firstActionHeight : reactionHeight);
}

QWidget* LineActionWidget::createControlStrip(bool createDetermineButton)
{
    auto* strip = new QWidget(this);
    strip->setFixedWidth(stripWidth(*this));
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    groupCopyButton = iconButton(strip, "groupCopyButton", ":/downArrow.png");
    selectRangeButton = iconButton(strip, "selectRangeButton", ":/selectRange.png");
    clearRangeButton = iconButton(strip, "clearRangeButton", ":/clearRange.png");
    layout->addWidget(groupCopyButton);
    layout->addWidget(selectRangeButton);
    layout->addWidget(clearRangeButton);
    // Otherwise the pointer stays null, so code using this button must check it first.
    if (createDetermineButton) {
        determineRangeButton = iconButton(strip, "determineRangeButton", ":/determineRange.PNG");
        layout->addWidget(determineRangeButton);
    }

    // sizeBox stays null for an action without its own size. The stretch then takes the space of
    // the missing box and keeps the buttons together at the left of the fixed-width strip.
    if (action->needsOwnSize) {
        auto* sizeCaption = newSizeCaption(QString::fromStdString(action->verb), strip);
        sizeCaption->setObjectName("sizeCaption");
        sizeBox = newSizeBox(strip);
        sizeBox->setObjectName("sizeBox");
        auto* unit = new QLabel(" BB  ", strip);
        layout->addWidget(sizeCaption);
        layout->addWidget(sizeBox);
        layout->addWidget(unit);
    } else {
        layout->addStretch();
    }
    return strip;
}

QWidget* LineActionWidget::createResultPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName("resultPanel");
    auto* layout = new QHBoxLayout(panel);
    layout->setSpacing(6);
    layout->setContentsMargins(6, 6, 6, 6);

    placeholderLabel = new QLabel(panel);
    placeholderLabel->setObjectName("placeholderLabel");
    placeholderLabel->setMinimumWidth(318);
    layout->addWidget(placeholderLabel);

    // Both name lists, and the texts in retranslateUi, follow the order of the enum ValueLabel,
    // because captions and valueLabels are indexed by it. Reordering one alone would put figures
    // under the wrong caption.
    static const char* const captionNames[] = {"equityP1Caption", "equityP2Caption", "evP1Caption", "evP2Caption"};
    static const char* const valueNames[] = {"equityP1Label", "equityP2Label", "evP1Label", "evP2Label"};
    for (std::size_t i = 0; i < valueLabels.size(); ++i) {
        QLabel* caption = new QLabel(panel);
        caption->setObjectName(captionNames[i]);
        caption->setTextFormat(Qt::RichText);
        caption->setMinimumHeight(rowHeight(*caption));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        captions[i] = caption;

        QLabel* value = new QLabel("-", panel);
        value->setObjectName(valueNames[i]);
        value->setMinimumHeight(rowHeight(*value));
        value->setAutoFillBackground(true);
        value->setAlignment(Qt::AlignCenter);
        // The prefix leaves the style rule open; the background and the closing brace complete it.
        value->setStyleSheet(QString(LineActionTexts::valueLabelStylePrefix) + "background-color: #fff;}");
        // As wide as the widest equity or EV it shows.
        TextRoom::fitWidth(*value, 60, {toPercentString(1.0f), LineActionTexts::evText(-9999.99f)});
        valueLabels[i] = value;

        layout->addWidget(caption);
        layout->addWidget(value);
    }
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // A row of 20 between the margins of 6 above and below makes 32.
    TextRoom::fitMaximumHeight(*panel, 32);
    return panel;
}

void LineActionWidget::retranslateUi()
{
    groupCopyButton->setToolTip(tr("Create Copy from Group"));
    selectRangeButton->setToolTip(tr("Select Range"));
    clearRangeButton->setToolTip(tr("Clear Range"));
    if (determineRangeButton)
        determineRangeButton->setToolTip(tr("Determine Range as Difference of Parent Range and other Ranges"));
    if (placeholderLabel) {
        static const char* const texts[] = {"Equity P1:&nbsp;&nbsp;&nbsp;", "Equity P2:&nbsp;&nbsp;&nbsp;",
                                            "EV P1:&nbsp;&nbsp;&nbsp;", "EV P2:&nbsp;&nbsp;&nbsp;"};
        for (std::size_t i = 0; i < captions.size(); ++i) {
            captions[i]->setText(texts[i]);
            // Measured after the text is set, because the width hint depends on it.
            captions[i]->setFixedWidth(TextRoom::hintWidth(*captions[i], 90));
        }
    }
}
