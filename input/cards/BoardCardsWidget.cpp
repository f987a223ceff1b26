/*
 * Edits the flop, turn, river and dead cards in four groups, each a text field, a card list and
 * three buttons. The lists hold the cards that count; the fields are filled from them or parsed
 * into them. Typing, selecting, clearing and shuffling end in refreshStates, which enforces the
 * order of the streets, and then in changeOccured. Each group also keeps the text last announced,
 * so that confirming a field does not report the same cards twice. setCards loads cards without
 * announcing them.
 */
#include "input/cards/BoardCardsWidget.h"

#include "input/cards/CardRangeSelection.h"
#include "foundation/IconButton.h"
#include "foundation/NoPaintFilter.h"
#include "foundation/Random.h"
#include "foundation/layout/TextRoom.h"
#include "input/cards/Card.h"
#include "input/cards/CardRange.h"
#include "input/cards/CardRangeText.h"
#include "input/cards/CardText.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpacerItem>

#include <algorithm>

namespace {
QLabel* boldLabel(const QString& text, int width, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    // The font must be bold before the widths below are measured, as bold text is usually wider.
    font.setBold(true);
    label->setFont(font);
    // The form's width where the row has room, down to what the text needs on a narrow screen.
    label->setMinimumWidth(TextRoom::width(*label, 0, {text}));
    label->setMaximumWidth(TextRoom::width(*label, width, {text}));
    return label;
}

void styleCardList(CardRange* list, bool framed)
{
    showAsCardFaces(list);
    list->setFixedHeight(33);
    QPalette palette = list->palette();
    // Base is the background colour of item views, so the cards lie on white whatever the
    // application's palette.
    palette.setColor(QPalette::Base, Qt::white);
    list->setPalette(palette);
    if (framed) {
        list->setFrameShape(QFrame::Box);
        list->setFrameShadow(QFrame::Plain);
        list->setLineWidth(1);
    } else {
        list->setFrameShape(QFrame::NoFrame);
    }
}
} // namespace

BoardCardsWidget::BoardCardsWidget(QWidget* parent)
    : QWidget(parent), cardSheet(Card::loadCardSheet()), noPaintFilter(new Utils::UI::NoPaintFilter(this))
{
    // Creates the widgets that retranslateUi and the loop below dereference, so it has to come
    // first.
    setupUi();
    retranslateUi();

    // Most cards per group, in the order of GroupIndex. A card takes two characters, so the fields
    // accept 6, 2, 2 and 42.
    const unsigned limits[] = {3, 1, 1, 21};
    for (int index = Flop; index <= Dead; ++index) {
        Group& group = groups[index];
        group.list->setCardSheet(cardSheet);
        group.list->setMaxCards(limits[index]);
        group.text->setMaxLength(int(2 * limits[index]));
        group.text->setCardRange(group.list);
        // Each list is told of the other three and gets null in its own place.
        group.list->setFlopList(index == Flop ? nullptr : groups[Flop].list);
        group.list->setTurnList(index == Turn ? nullptr : groups[Turn].list);
        group.list->setRiverList(index == River ? nullptr : groups[River].list);
        group.list->setDeadList(index == Dead ? nullptr : groups[Dead].list);
        wireGroup(GroupIndex(index));
    }
    // No flop yet: every turn and river control starts disabled, the shuffle buttons and lists as well.
    refreshStates();
}

// The child fields are deleted by QWidget's destructor, when the members of this class are already
// gone; a signal arriving then would run a handler on destroyed groups.
BoardCardsWidget::~BoardCardsWidget()
{
    // A focused field still announces its edit when it loses the focus while the widget goes away.
    for (Group& group : groups)
        group.text->disconnect(this);
}

void BoardCardsWidget::setupUi()
{
    setWindowTitle("Form");
    // Fields above, each list in its field's column: a list stays under its field whatever the font makes of the
    // captions, fields and buttons.
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    // Column offsets within one group; Columns, the last, is their count and so the distance from
    // one group to the next.
    enum { Caption, Text, Select, Shuffle, Clear, Columns };

    // One row per group in the order of GroupIndex, as the loop below indexes it. A textWidth of 0
    // marks the field that grows with the row instead of having a fixed width; its cards value is
    // then not read.
    const struct
    {
        const char* text;
        const char* list;
        const char* select;
        const char* shuffle;
        const char* clear;
        const char* caption;
        int captionWidth;
        int textWidth;
        int cards;
    } forms[] = {
        {"flopCardsText", "flopCards", "selectFlopCardsButton", "shuffleFlopCardsButton", "clearFlopCardsButton",
         "Flop:", 75, 75, 3},
        {"turnCardText", "turnCard", "selectTurnCardButton", "shuffleTurnCardButton", "clearTurnCardButton",
         "Turn: ", 62, 29, 1},
        {"riverCardText", "riverCard", "selectRiverCardButton", "shuffleRiverCardButton", "clearRiverCardButton",
         "River: ", 62, 29, 1},
        {"deadCardsText", "deadCards", "selectDeadCardsButton", "shuffleDeadCardsButton", "clearDeadCardsButton",
         "Dead:", 80, 0, 0},
    };
    for (int index = Flop; index <= Dead; ++index) {
        const auto& form = forms[index];
        Group& group = groups[index];
        QLabel* caption = boldLabel(form.caption, form.captionWidth, this);
        if (index == Dead) {
            caption->setObjectName("deadCardsLabel");
            // Kept because setDeadCardsShown has to blank the caption together with the group's
            // other widgets.
            deadCardsLabel = caption;
        }
        group.text = new CardRangeText(this);
        group.text->setObjectName(form.text);
        // The form's width, or what the most cards of the widest faces need: a cut field shows "3d" for "8d".
        const QFontMetrics metrics = group.text->fontMetrics();
        const int textWidth =
            form.textWidth ? TextRoom::width(*group.text, form.textWidth, {CardText::widestCards(metrics, form.cards)})
                           : 0;
        if (textWidth)
            group.text->setFixedWidth(textWidth);
        else // The dead cards' field grows with the row and shows at least two cards whole.
            group.text->setMinimumWidth(TextRoom::width(*group.text, 0, {CardText::widestCards(metrics, 2)}));
        group.select = iconButton(this, form.select, ":/selectSingleCards.PNG");
        group.shuffle = iconButton(this, form.shuffle, ":/dice.png");
        group.clear = iconButton(this, form.clear, ":/clearRange.png");
        // The river, index 2, starts at column 10, which puts its field and its list in column 11.
        const int column = index * Columns;
        grid->addWidget(caption, 0, column + Caption);
        // The caption's column asks for the form's width but may give it up.
        grid->addItem(new QSpacerItem(caption->maximumWidth(), 0, QSizePolicy::Preferred, QSizePolicy::Minimum), 1,
                      column + Caption);
        grid->addWidget(group.text, 0, column + Text);
        grid->addWidget(group.select, 0, column + Select);
        grid->addWidget(group.shuffle, 0, column + Shuffle);
        grid->addWidget(group.clear, 0, column + Clear);

        group.list = new CardRange(this);
        group.list->setObjectName(form.list);
        styleCardList(group.list, index == Flop);
        if (textWidth) {
            // The same width as the field above, so both edges line up.
            group.list->setFixedWidth(textWidth);
            grid->addWidget(group.list, 1, column + Text);
        } else { // The dead cards' list reaches under the buttons as well.
            // Spans the four columns from the field to the clear button. Its first column is the
            // only one with a stretch and takes the row's spare width.
            grid->addWidget(group.list, 1, column + Text, 1, Columns - Text);
            grid->setColumnStretch(column + Text, 1);
        }
    }
}

// Besides the tooltips this sets the titles that selectCardsFor hands to the card selection.
void BoardCardsWidget::retranslateUi()
{
    groups[Flop].title = tr("Select Flop Cards");
    groups[Turn].title = tr("Select Turn Cards");
    groups[River].title = tr("Select River Cards");
    groups[Dead].title = tr("Select Dead Cards");
    groups[Flop].select->setToolTip(tr("Select Cards"));
    groups[Turn].select->setToolTip(tr("Select Card"));
    groups[River].select->setToolTip(tr("Select Card"));
    groups[Dead].select->setToolTip(tr("Select Cards"));
    groups[Flop].shuffle->setToolTip(tr("Random Shuffle Flop Cards"));
    groups[Turn].shuffle->setToolTip(tr("Random Shuffle Flop + Turn Cards"));
    groups[River].shuffle->setToolTip(tr("Random Shuffle Flop - River Cards"));
    groups[Dead].shuffle->setToolTip(tr("Random Shuffle Dead Cards"));
    for (Group& group : groups) {
        group.clear->setToolTip(tr("Clear Range"));
        group.list->setToolTip(tr("Doubleclick for card selection."));
    }
}

// Connects one group's widgets to the slots. The button, a double click in the field and one in
// the list all lead to the same selection slot.
void BoardCardsWidget::wireGroup(GroupIndex index)
{
    // Both tables are indexed by GroupIndex, so their entries must keep its order.
    static constexpr void (BoardCardsWidget::*selectSlots[])() = {
        &BoardCardsWidget::onSelectFlopCards, &BoardCardsWidget::onSelectTurnCard, &BoardCardsWidget::onSelectRiverCard,
        &BoardCardsWidget::onSelectDeadCards};
    static constexpr void (BoardCardsWidget::*clearSlots[])() = {
        &BoardCardsWidget::onClearFlopCards, &BoardCardsWidget::onClearTurnCard, &BoardCardsWidget::onClearRiverCard,
        &BoardCardsWidget::onClearDeadCards};
    const Group& group = groups[index];
    connect(group.select, &QPushButton::clicked, this, selectSlots[index]);
    connect(group.text, &CardRangeText::doubleClicked, this, selectSlots[index]);
    connect(group.list, &CardRange::doubleClicked, this, selectSlots[index]);
    connect(group.clear, &QPushButton::clicked, this, clearSlots[index]);
    switch (index) {
    case Flop:
        // The slot has two overloads, so the one taking a bool is named. It receives the clicked
        // signal's checked state, which is false for a button that is not checkable: the list's
        // signals then stay on.
        connect(group.shuffle, &QPushButton::clicked, this, qOverload<bool>(&BoardCardsWidget::onShuffleFlop));
        break;
    case Turn:
        connect(group.shuffle, &QPushButton::clicked, this, qOverload<bool>(&BoardCardsWidget::onShuffleTurn));
        break;
    case River:
        connect(group.shuffle, &QPushButton::clicked, this, &BoardCardsWidget::onShuffleRiver);
        break;
    case Dead:
        connect(group.shuffle, &QPushButton::clicked, this, &BoardCardsWidget::onShuffleDeadcards);
        break;
    }
    // textEdited comes only from the user's editing, not from setText or clear, so cards filled in
    // by code do not run the handler for typed ones.
    connect(group.text, &QLineEdit::textEdited, this, [this, index] { onCardsTextChanged(index); });
    connect(group.text, &CardRangeText::cardsConfirmed, this, [this, index] { onCardsConfirmed(index); });
}

// Finds the group a list belongs to; null for a null pointer and for a list that is not one of the
// four.
BoardCardsWidget::Group* BoardCardsWidget::groupOf(const CardRange* list)
{
    for (Group& group : groups)
        if (list && group.list == list)
            return &group;
    return nullptr;
}

// Flop, turn and river in this order, the order in which setCards cuts a board text apart.
QString BoardCardsWidget::getBoardText() const
{
    return groups[Flop].list->getText() + groups[Turn].list->getText() + groups[River].list->getText();
}

QString BoardCardsWidget::getDeadCardsText() const
{
    return groups[Dead].list->getText();
}

// Replaces all cards without emitting changeOccured. The state callback still runs, through
// refreshStates.
void BoardCardsWidget::setCards(const QString& board, const QString& dead)
{
    // While this is set, the handlers for typed and confirmed cards return at once. It is reset on
    // every way out, an exception included.
    const QScopedValueRollback<bool> loadingCards(loading, true);
    // "AhKd2cTs9h" becomes "AhKd2c", "Ts" and "9h". A shorter board leaves the later pieces empty,
    // since mid past the end gives an empty string.
    const QString texts[] = {board.mid(0, 6), board.mid(6, 2), board.mid(8, 2), dead};
    {
        const QSignalBlocker blockers[] = {QSignalBlocker(groups[Flop].list), QSignalBlocker(groups[Turn].list),
                                           QSignalBlocker(groups[River].list), QSignalBlocker(groups[Dead].list)};
        // All four lists are emptied before the first is filled, because they are linked: no new
        // card meets an old one in another list.
        for (Group& group : groups)
            group.list->clear();
        for (int index = Flop; index <= Dead; ++index) {
            CardRange* list = groups[index].list;
            // Surplus cards go from the end, so the first ones of the text stay. takeItem gives up
            // ownership of the item, hence the delete.
            list->setCardsFromText(texts[index]);
            // The dead-card field holds 21 cards; more would leave list and field disagreeing.
            while (unsigned(list->count()) > list->maxCards())
                delete list->takeItem(list->count() - 1);
        }
    }
    // Filled from the lists rather than from the given texts, so cards a list did not keep are
    // missing in the field too.
    for (Group& group : groups)
        group.text->UpdateFromCardRange();
    refreshStates();
    // Comes after refreshStates, which may have dropped a turn or river; the loaded cards then
    // count as known and confirming a field unchanged stays silent.
    rememberAnnouncedCards();
}

void BoardCardsWidget::clearFlopAndDeadCards()
{
    // Takes the turn and river along, through refreshStates. Each of the two calls announces a
    // change of its own.
    clearGroup(Flop);
    clearGroup(Dead);
}

// The callback is only stored here; it first runs at the next refreshStates, not for the present
// state.
void BoardCardsWidget::setStateCallback(StateCallback callback)
{
    stateCallback = std::move(callback);
}

// Blanks the dead-card widgets instead of hiding them, so they keep their room in the grid and the
// row does not shift. Repeated calls do no harm: Qt holds a filter object once per widget, and one
// removal takes it off.
void BoardCardsWidget::setDeadCardsShown(bool shown)
{
    const Group& dead = groups[Dead];
    // The list draws its cards in a viewport of its own, which the filter must cover as well.
    for (QWidget* widget : std::initializer_list<QWidget*>{dead.list, dead.list->viewport(), deadCardsLabel, dead.text,
                                                           dead.select, dead.shuffle, dead.clear}) {
        if (shown)
            widget->removeEventFilter(noPaintFilter);
        else
            widget->installEventFilter(noPaintFilter);
    }
    // The viewport's background is filled by the paint system itself, before any event a filter could stop.
    dead.list->viewport()->setAutoFillBackground(shown);
    dead.list->setEnabled(shown);
    dead.text->setEnabled(shown);
    if (shown)
        update();
}

// Draws up to count different cards that are not in excluded, as a text of two characters per
// card. When the free cards run out, the text is shorter than asked for.
QString BoardCardsWidget::randomCards(const QString& excluded, int count)
{
    static const QString deck = "2d3d4d5d6d7d8d9dTdJdQdKdAd2h3h4h5h6h7h8h9hThJhQhKhAh"
                                "2s3s4s5s6s7s8s9sTsJsQsKsAs2c3c4c5c6c7c8c9cTcJcQcKcAc";
    // The cards still to be had: with a flop of three excluded, 49 of the 52 remain.
    QStringList free;
    for (int i = 0; i < deck.size(); i += 2)
        if (!CardText::containsCard(excluded, deck.mid(i, 2)))
            free.append(deck.mid(i, 2));
    // takeAt removes the drawn card, so none comes twice, and the bound shrinks with the list to
    // keep the index valid.
    QString drawn;
    for (int n = 0; n < count && !free.isEmpty(); ++n)
        drawn += free.takeAt(int(Utils::Random::bounded(quint32(free.size()))));
    return drawn;
}

// Enforces that a turn needs a full flop and a river needs a turn, then enables the controls to
// match. It changes cards but announces nothing; callers do that afterwards.
void BoardCardsWidget::refreshStates()
{
    Group& flop = groups[Flop];
    Group& turn = groups[Turn];
    Group& river = groups[River];
    // The turn is checked before the river so that a loss carries on: with two flop cards, a turn
    // and a river, the turn goes first, and the river check then finds no turn and clears the
    // river as well.
    if (flop.list->count() < 3 && turn.list->count() == 1) {
        turn.list->clear();
        turn.text->clear();
    }
    if (turn.list->count() == 0 && river.list->count() == 1) {
        river.list->clear();
        river.text->clear();
    }
    const bool turnOpen = flop.list->count() == 3;
    const bool riverOpen = turn.list->count() == 1;
    for (QWidget* widget : std::initializer_list<QWidget*>{turn.shuffle, turn.select, turn.text, turn.list})
        widget->setEnabled(turnOpen);
    for (QWidget* widget : std::initializer_list<QWidget*>{river.shuffle, river.select, river.text, river.list})
        widget->setEnabled(riverOpen);
    // Runs last, so the callback sees the final cards and may override the enabled states set
    // above.
    if (stateCallback)
        stateCallback(flop.select, turn.select, river.select, flop.list, turn.list, river.list, flop.text, turn.text,
                      river.text);
}

// Records what listeners have been told, for onCardsConfirmed to compare with.
void BoardCardsWidget::rememberAnnouncedCards()
{
    for (Group& group : groups)
        group.announced = group.list->getText();
}

void BoardCardsWidget::announceChange()
{
    // Recorded before the signal: a listener that moves the focus makes a field confirm its cards,
    // which must already count as announced.
    rememberAnnouncedCards();
    emit changeOccured();
}

// Takes over a typed line once it is full and moves the focus on to the next field.
void BoardCardsWidget::onCardsTextChanged(GroupIndex index)
{
    Group& group = groups[index];
    const int complete = int(2 * group.list->maxCards());
    const QString typed = group.text->text();
    // A flop is complete at 6 characters. The cursor must stand at the end as well, so correcting
    // a card in the middle of a full field does not take the focus away.
    if (loading || typed.size() != complete || group.text->cursorPosition() != complete)
        return;
    // A card left out leaves the cards as they were: the field names it and waits for an edit.
    if (!group.text->updateCardRangeFromText())
        return;
    // Must come before the focus moves: it enables the next street's field, and Qt ignores
    // setFocus on a disabled widget.
    refreshStates();
    // Remembered before the focus moves: leaving the field confirms these same cards and must not announce them again.
    rememberAnnouncedCards();
    switch (index) {
    case Flop:
        groups[Turn].text->setFocus(Qt::OtherFocusReason);
        break;
    case Turn:
        groups[River].text->setFocus(Qt::OtherFocusReason);
        break;
    case River:
        if (groups[River].text->text().isEmpty())
            groups[River].text->setFocus(Qt::OtherFocusReason);
        else
            groups[Dead].text->setFocus(Qt::OtherFocusReason);
        break;
    case Dead:
        group.text->clearFocus();
        break;
    }
    // Emitted directly instead of through announceChange, since the cards were recorded above.
    emit changeOccured();
}

void BoardCardsWidget::onCardsConfirmed(GroupIndex index)
{
    // Enter or leaving the field: the same rules and the same announcement as a completed line, once per change.
    if (loading || groups[index].list->getText() == groups[index].announced)
        return;
    refreshStates();
    announceChange();
}

// Runs the card selection for one group and goes on to the group the user chose next, if there is
// one.
void BoardCardsWidget::selectCardsFor(GroupIndex index)
{
    Group& group = groups[index];
    const CardSelectionResult result = Utils::UI::selectCardRange(group.list, group.title);
    // The next selection runs to its end before this group's change is handled. Going from flop to
    // turn and changing both announces the turn first and the flop second.
    selectNextCards(result.nextCardRange);
    if (result.changed) {
        group.text->UpdateFromCardRange();
        refreshStates();
        announceChange();
    }
}

// Continues the chain of selections. A null list or the dead cards' list ends it.
void BoardCardsWidget::selectNextCards(CardRange* next)
{
    const Group* group = groupOf(next);
    // The distance from the start of the array is the group's index.
    if (group && group != &groups[Dead])
        selectCardsFor(GroupIndex(group - groups.data()));
}

// Announces a change even if the group was empty already. Clearing an earlier street also empties
// the later ones, by way of refreshStates.
void BoardCardsWidget::clearGroup(GroupIndex index)
{
    groups[index].list->clear();
    groups[index].text->UpdateFromCardRange();
    refreshStates();
    announceChange();
}

// Fills field and list with as many random cards as the group holds. The caller must name the
// cards of the other groups in excluded and refresh and announce afterwards.
void BoardCardsWidget::dealInto(GroupIndex index, const QString& excluded, bool blockListSignals)
{
    Group& group = groups[index];
    const QString cards = randomCards(excluded, int(group.list->maxCards()));
    // The blocker starts out blocking; unblock restores the list's former state, so its signals
    // pass unless the caller wanted them held back.
    QSignalBlocker blocker(group.list);
    if (!blockListSignals)
        blocker.unblock();
    // The field's signals are not blocked, but setText does not emit textEdited, so the new text
    // is not handled as typed input.
    group.text->setText(cards);
    group.list->setCardsFromText(cards);
}

void BoardCardsWidget::onSelectFlopCards()
{
    selectCardsFor(Flop);
}

void BoardCardsWidget::onSelectTurnCard()
{
    selectCardsFor(Turn);
}

void BoardCardsWidget::onSelectRiverCard()
{
    selectCardsFor(River);
}

void BoardCardsWidget::onSelectDeadCards()
{
    selectCardsFor(Dead);
}

void BoardCardsWidget::onClearFlopCards()
{
    clearGroup(Flop);
}

void BoardCardsWidget::onClearTurnCard()
{
    clearGroup(Turn);
}

void BoardCardsWidget::onClearRiverCard()
{
    clearGroup(River);
}

void BoardCardsWidget::onClearDeadCards()
{
    clearGroup(Dead);
}

// Deals a new flop. withoutSignals holds back only the list's own signals while dealing;
// changeOccured is emitted either way.
void BoardCardsWidget::onShuffleFlop(bool withoutSignals)
{
    // The turn and river go first, so only the dead cards limit the draw. Blocking the signals
    // hides the half-cleared board from listeners.
    for (int index : {Flop, Turn, River}) {
        const QSignalBlocker textBlocker(groups[index].text);
        const QSignalBlocker listBlocker(groups[index].list);
        groups[index].text->clear();
        groups[index].list->clear();
    }
    dealInto(Flop, groups[Dead].list->getText(), withoutSignals);
    refreshStates();
    announceChange();
}

void BoardCardsWidget::onShuffleFlop()
{
    onShuffleFlop(false);
}

// Replaces the turn and keeps the flop and river. With an incomplete flop, refreshStates would
// drop the dealt card again.
void BoardCardsWidget::onShuffleTurn(bool withoutSignals)
{
    {
        // refreshStates must not run between clearing and dealing: it would find a river without a
        // turn and remove it.
        const QSignalBlocker textBlocker(groups[Turn].text);
        const QSignalBlocker listBlocker(groups[Turn].list);
        groups[Turn].text->clear();
        groups[Turn].list->clear();
    }
    dealInto(Turn, groups[Dead].list->getText() + groups[Flop].list->getText() + groups[River].list->getText(),
             withoutSignals);
    refreshStates();
    announceChange();
}

void BoardCardsWidget::onShuffleTurn()
{
    onShuffleTurn(false);
}

// Replaces the river alone. The old card was cleared and is not excluded, so it may be drawn
// again.
void BoardCardsWidget::onShuffleRiver()
{
    {
        const QSignalBlocker textBlocker(groups[River].text);
        const QSignalBlocker listBlocker(groups[River].list);
        groups[River].text->clear();
        groups[River].list->clear();
    }
    dealInto(River, groups[Dead].list->getText() + groups[Flop].list->getText() + groups[Turn].list->getText(), false);
    refreshStates();
    announceChange();
}

// Replaces the dead cards by a full set of 21. A complete board excludes five cards and leaves 47,
// so the draw cannot run short.
void BoardCardsWidget::onShuffleDeadcards()
{
    {
        const QSignalBlocker textBlocker(groups[Dead].text);
        const QSignalBlocker listBlocker(groups[Dead].list);
        groups[Dead].text->clear();
        groups[Dead].list->clear();
    }
    dealInto(Dead, getBoardText(), false);
    refreshStates();
    announceChange();
}
