#include "screenshots/Scene.h"

#include "foundation/HintTooltip.h"
#include "foundation/HorizontalLineHeader.h"
#include "input/cards/BoardCardsWidget.h"
#include "input/cards/CardRange.h"
#include "input/cards/CardRangeText.h"
#include "input/cards/CardSelectionDialog.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
QWidget* whitePanel()
{
    auto* panel = new QWidget;
    panel->setObjectName("panel");
    panel->setStyleSheet("#panel { background: #fff; }");
    return panel;
}

// A white panel whose column holds the board strip with these cards.
BoardCardsWidget* boardStripPanel(const char* board)
{
    QWidget* panel = whitePanel();
    auto* layout = new QVBoxLayout(panel);
    auto* strip = new BoardCardsWidget(panel);
    strip->setCards(board, "9h8d");
    layout->addWidget(strip);
    panel->resize(880, 80);
    return strip;
}
} // namespace

VQ_SCENE(board_cards)
{
    return boardStripPanel("AhKd7c2s")->parentWidget();
}

// A turn typed over the flop's own card: the field is marked and names the card (on a real screen with its tooltip).
VQ_SCENE(board_cards_left_out)
{
    BoardCardsWidget* board = boardStripPanel("AhKh7c");
    QWidget* panel = board->parentWidget();
    static_cast<QVBoxLayout*>(panel->layout())->addStretch();
    panel->resize(880, 140);
    auto* turn = board->findChild<CardRangeText*>("turnCardText");
    turn->setText("Kh");
    turn->updateCardRangeFromText();
    panel->setProperty("grabScreen", QGuiApplication::platformName() != "offscreen");
    QTimer::singleShot(
        0, turn, [turn] { QToolTip::showText(turn->mapToGlobal(QPoint(4, turn->height())), turn->toolTip(), turn); });
    return panel;
}

// The picker as the board strip opens it for the turn, with the flop and dead cards blocked.
VQ_SCENE(card_picker_turn)
{
    // The strip owns the card sheet and the lists; it lives hidden inside the dialog.
    auto* owner = new BoardCardsWidget(nullptr);
    owner->setCards("AhKd7c2s", "9h8d");
    CardRange* turn = owner->findChild<CardRange*>("turnCard");
    const auto linked = turn->linkedLists();
    auto* dialog = new CardSelectionDialog(turn->maxCards(), linked[0], linked[1], linked[2], linked[3]);
    owner->setParent(dialog);
    owner->hide();
    dialog->setWindowTitle("Select Turn Cards");
    dialog->selectCard("2s");
    return dialog;
}

VQ_SCENE(hint_balloon)
{
    auto* balloon = new HintTooltip("<b>Tip:</b> double-click a card list or its field to pick the cards on a "
                                    "picture of the deck.",
                                    nullptr, 60 * 1000);
    balloon->resize(260, 76);
    return balloon;
}

VQ_SCENE(line_header)
{
    QWidget* panel = whitePanel();
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(new HorizontalLineHeader("Made Hands", panel));
    layout->addWidget(new QLabel("Two Pair or better", panel));
    layout->addWidget(new HorizontalLineHeader("Draws", panel));
    layout->addWidget(new QLabel("Flush draw, open-ended straight draw", panel));
    layout->addStretch();
    panel->resize(360, 150);
    return panel;
}

// As the equity training embeds it: the dead-card part switched off keeps its place, undrawn.
VQ_SCENE(board_cards_without_dead)
{
    BoardCardsWidget* board = boardStripPanel("QsJh4d");
    board->setDeadCardsShown(false);
    return board->parentWidget();
}

// A plain drop-down list open on its second item: the application's highlight on every list.
VQ_SCENE(combo_box_dropdown)
{
    QWidget* panel = whitePanel();
    auto* layout = new QVBoxLayout(panel);
    auto* box = new QComboBox(panel);
    box->addItems({"Scenario 1", "Scenario 2: flop", "Scenario 3: turn"});
    layout->addWidget(box);
    layout->addStretch();
    panel->resize(260, 140);
    panel->move(40, 40);
    // The list is a window of its own: only a real screen shows it beside the box.
    panel->setProperty("grabScreen", QGuiApplication::platformName() != "offscreen");
    QTimer::singleShot(0, box, [box] {
        box->setCurrentIndex(1);
        box->showPopup();
    });
    return panel;
}
