#include "app/Velmarquint.h"

#include "app/MainWindowTestSupport.h"
#include "foundation/dialogs/Prompter.h"
#include "input/cards/CardRange.h"
#include "support/StoredSettings.h"

#include <QDoubleSpinBox>
#include <QApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// A seeded random walk over the main window as a user works it: buttons and fields clicked with the mouse, so the
// focus moves as it does for a user. After every undo and redo the whole analysis must be the one shown when the
// window was last at that step, in the view (scenario, street, first actor, line, variant) the step was made in,
// the "*" must follow the saved step, and a file opened must give back the analysis saved into it. A card typed
// that the board or the dead cards hold, and a tab shown while a card field is being edited, must leave the analysis
// and the history as they were. A failing walk is shrunk to the fewest steps that still fail and printed as that
// list.
//
// VQ_WALK_SEEDS and VQ_WALK_STEPS run more walks or longer ones than the few that ctest runs, VQ_WALK_FIRST_SEED
// from another seed than 1.
namespace {

enum class Command {
    Range, Flop, Turn, River, Dead, ClearFlop, AddScenario, RenameScenario, DeleteScenario, SwitchScenario,
    AddLine, AddVariant, DeadMoney, ShowTab, View, Undo, Redo, Save, Open, HeldCard, TabWhileEditing
};

const char* const commandNames[] = {"range", "flop", "turn", "river", "dead", "clear flop", "add scenario",
                                    "rename scenario", "delete scenario", "switch scenario", "add line", "add variant",
                                    "dead money", "show tab", "view", "undo", "redo", "save", "open", "held card",
                                    "tab while editing"};

// The command and what it picks, drawn before the walk, so a shrunk list replays the same choices.
struct Step
{
    Command command;
    int pick;
};

std::string describe(const std::vector<Step>& steps)
{
    std::ostringstream text;
    for (const Step& step : steps)
        text << "  " << commandNames[int(step.command)] << ' ' << step.pick << '\n';
    return text.str();
}

std::vector<Step> drawSteps(unsigned seed, int count)
{
    // Undo and redo weigh most: they are what the walk checks.
    static const Command weighted[] = {
        Command::Range,       Command::Range,          Command::Flop,           Command::Flop,
        Command::Turn,        Command::River,          Command::Dead,           Command::ClearFlop,
        Command::AddScenario, Command::RenameScenario, Command::DeleteScenario, Command::SwitchScenario,
        Command::AddLine,     Command::AddVariant,     Command::DeadMoney,      Command::ShowTab,
        Command::View,        Command::View,           Command::Undo,           Command::Undo,
        Command::Undo,        Command::Redo,           Command::Redo,           Command::Save,
        Command::Open,        Command::HeldCard,       Command::TabWhileEditing};
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> command(0, int(std::size(weighted)) - 1);
    std::uniform_int_distribution<int> pick(0, 1 << 20);
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i)
        steps.push_back({weighted[command(random)], pick(random)});
    return steps;
}

// The analysis in the view of `step`: the elements that hold the scenario shown and the EV/FE tab's view taken from
// it. A step keeps the view it was made in; what changes later without a step of its own changes only the rest.
std::string inViewOf(const std::string& analysis, const std::string& step)
{
    QString shown = QString::fromStdString(analysis);
    const QString stepText = QString::fromStdString(step);
    for (const char* name : {"selectedScenario", "selectedStreet", "selectedPlayer", "selectedLine", "selectedVariant"}) {
        const QRegularExpression element(QString("<%1>[^<]*</%1>").arg(name));
        shown.replace(element, element.match(stepText).captured(0));
    }
    return shown.toStdString();
}

int environmentNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

// One walk on a window of its own; `failure` tells the first check that failed, empty when all held.
class Walk
{
public:
    explicit Walk(const QString& folder) : path(folder + "/walk.vqa")
    {
        window = std::make_unique<Velmarquint>();
        if (!showActive(window.get()))
            failure = "the window never became active";
        shown.push_back(analysis());
    }

    std::string run(const std::vector<Step>& steps)
    {
        Prompter::Script script;
        for (std::size_t i = 0; i < steps.size() && failure.empty(); ++i) {
            stepBefore = position();
            moneyEdited = false;
            untouched.clear();
            perform(script, steps[i]);
            check(steps[i], stepBefore);
            if (failure.empty() && !script.allAnswered())
                failure = "a question was left unasked";
            script.answers.clear();
            if (!failure.empty())
                failure = "step " + std::to_string(i + 1) + ": " + failure;
        }
        return failure;
    }

    // How often the commands that can do nothing did something.
    std::string tallyText() const
    {
        std::ostringstream text;
        for (const Command command : {Command::Undo, Command::Redo, Command::Save, Command::Open, Command::DeadMoney,
                                      Command::HeldCard, Command::TabWhileEditing})
            text << (command == Command::Undo ? "" : ", ") << tally.at(command) << ' ' << commandNames[int(command)];
        return text.str();
    }

private:
    std::unique_ptr<Velmarquint> window;
    std::map<Command, int> tally{{Command::Undo, 0},           {Command::Redo, 0},      {Command::Save, 0},
                                 {Command::Open, 0},           {Command::DeadMoney, 0}, {Command::HeldCard, 0},
                                 {Command::TabWhileEditing, 0}};
    const QString path;
    // The analysis shown when the window was last at each step of its history.
    std::vector<std::string> shown;
    std::string savedFile;
    // The history's step the file holds, while nothing has edited that step since.
    int savedStep = 0;
    int names = 0;
    bool moneyEdited = false;
    bool moved = false;
    // The analysis before a command that must leave it as it was, empty for other commands.
    std::string untouched;
    // The history's position before the command, or before the part of it still to come.
    int stepBefore = 0;
    std::string failure;

    std::string analysis() const { return window->serializeAnalysis("").getXml(); }
    int position() const { return int(window->getHistory().getIndex()); }
    template <typename T> T* find(const char* name) { return part<T>(window.get(), name); }

    // Where VQ_WALK_DUMP names a folder, the analysis expected and the one shown go there to be compared.
    void dump(const std::string& expected) const
    {
        const char* folder = std::getenv("VQ_WALK_DUMP");
        if (!folder)
            return;
        for (const auto& [name, text] : {std::pair{"expected.xml", expected}, std::pair{"shown.xml", analysis()}}) {
            QFile file(QString(folder) + "/" + name);
            if (file.open(QIODevice::WriteOnly))
                file.write(text.data(), qint64(text.size()));
        }
    }


    // A click into a box or onto a button first takes the focus from a card field, whose confirmation is a step of
    // its own, made in the view before the click's choice: that step is noted as shown then.
    void focusAsAClickWould(QWidget* widget)
    {
        widget->setFocus(Qt::MouseFocusReason);
        settleCalculations();
        const int now = position();
        if (now <= stepBefore)
            return;
        if (savedStep > stepBefore)
            savedStep = -1;
        shown.resize(std::size_t(stepBefore) + 1);
        shown.resize(std::size_t(now) + 1);
        shown[std::size_t(now)] = analysis();
        stepBefore = now;
    }

    // A press on an enabled control takes the focus first, which may confirm a card field and change what the
    // control offers; whether the control still takes the click then.
    bool pressOn(QWidget* widget)
    {
        if (!widget->isEnabled() || !widget->isVisible())
            return false;
        focusAsAClickWould(widget);
        return widget->isEnabled() && widget->isVisible();
    }

    void click(QWidget* widget)
    {
        if (widget->isEnabled() && widget->isVisible())
            QTest::mouseClick(widget, Qt::LeftButton);
    }

    void typeInto(const char* name, const QString& text)
    {
        auto* field = find<QLineEdit>(name);
        if (!field->isEnabled())
            return;
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    void showTab(const char* name)
    {
        auto* tabs = find<QTabWidget>("tabWidget");
        tabs->setCurrentWidget(find<QWidget>(name));
    }

    static QString cards(int pick, int count)
    {
        static const QString deck = "AsKhQd7c2s9hTd3c8s5h6dJc4s";
        const int start = 2 * (pick % 13);
        return (deck + deck).mid(start, 2 * count);
    }

    // A card field, named by `pick`, the cards it takes and the cards the other fields' groups hold.
    struct CardField
    {
        QLineEdit* field;
        int count;
        QString heldElsewhere;
    };

    CardField cardField(int pick)
    {
        static const char* const fields[] = {"flopCardsText", "turnCardText", "riverCardText", "deadCardsText"};
        static const char* const lists[] = {"flopCards", "turnCard", "riverCard", "deadCards"};
        static const int counts[] = {3, 1, 1, 21};
        const int group = pick % 4;
        QString held;
        for (int other = 0; other < 4; ++other)
            if (other != group)
                held += find<CardRange>(lists[other])->getText();
        return {find<QLineEdit>(fields[group]), counts[group], held};
    }

    // A click into the card field `pick` names, which is to take nothing: the field it takes the focus from confirms
    // its cards first, so the cards held elsewhere are read after the click. None for a disabled field.
    std::optional<CardField> clickIntoUntouched(int pick)
    {
        if (!cardField(pick).field->isEnabled())
            return std::nullopt;
        focusAsAClickWould(cardField(pick).field);
        untouched = analysis();
        return cardField(pick);
    }

    // Typed over the field's text as a user types, without confirming it.
    static void typeOver(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // A whole entry of the field's cards with one card that the board or the dead cards hold; empty when none does.
    static QString withAHeldCard(const CardField& target, int pick)
    {
        if (target.heldElsewhere.size() < 2)
            return QString();
        const int cardsHeld = int(target.heldElsewhere.size() / 2);
        const QString held = target.heldElsewhere.mid(2 * ((pick / 8) % cardsHeld), 2);
        const int others = target.count == 21 ? pick % 3 : target.count - 1;
        return cards(pick / 4, others) + held;
    }

    void perform(Prompter::Script& script, const Step& step)
    {
        static const char* const ranges[] = {"AA,KK", "QQ", "AKs", "JJ+,AQs+", "T9s", ""};
        auto* selector = find<QComboBox>("scenarios");
        const int pick = step.pick;
        switch (step.command) {
        case Command::Range: {
            HandRangeLine* line = rangeLine(window.get(), 1 + pick % 2)->rangeLine();
            QTest::mouseClick(line, Qt::LeftButton);
            line->selectAll();
            QTest::keyClicks(line, ranges[(pick / 2) % std::size(ranges)]);
            QTest::keyClick(line, Qt::Key_Return);
            break;
        }
        case Command::Flop:
            typeInto("flopCardsText", cards(pick, 3));
            break;
        case Command::Turn:
            typeInto("turnCardText", cards(pick, 1));
            break;
        case Command::River:
            typeInto("riverCardText", cards(pick, 1));
            break;
        case Command::Dead:
            typeInto("deadCardsText", cards(pick, 1 + pick % 2));
            break;
        case Command::ClearFlop:
            click(find<QPushButton>("clearFlopCardsButton"));
            break;
        case Command::AddScenario:
            script.answer(QString("Spot %1").arg(++names));
            click(find<QPushButton>("addScenario"));
            break;
        case Command::RenameScenario:
            script.answer(QString("Renamed %1").arg(++names));
            click(find<QPushButton>("editScenario"));
            break;
        case Command::DeleteScenario:
            if (!find<QPushButton>("deleteScenario")->isEnabled())
                break;
            script.answer(QMessageBox::Yes);
            click(find<QPushButton>("deleteScenario"));
            break;
        case Command::SwitchScenario:
            // As a click into the selector would: the focus goes there first.
            focusAsAClickWould(selector);
            selector->setCurrentIndex(pick % selector->count());
            break;
        case Command::AddLine: {
            showTab("EV_FE_calculationsTab");
            auto* shownLines = find<QComboBox>("selectedLine");
            static const char* const lines[] = {"Raise/Fold", "Raise/Call", "Raise/Ship", "3-Bet/Call"};
            const QString name = lines[pick % std::size(lines)];
            if (!pressOn(find<QPushButton>("addLineButton")) || shownLines->findText(name) >= 0)
                break;
            script.answer(name);
            click(find<QPushButton>("addLineButton"));
            break;
        }
        case Command::AddVariant:
            showTab("EV_FE_calculationsTab");
            if (!pressOn(find<QPushButton>("addVariantButton")))
                break;
            script.answer(QString("Variant %1").arg(++names));
            click(find<QPushButton>("addVariantButton"));
            break;
        case Command::DeadMoney: {
            showTab("EV_FE_calculationsTab");
            auto* money = find<QDoubleSpinBox>("deadMoney");
            if (!pressOn(money))
                break;
            ++tally[Command::DeadMoney];
            // Each key that changes the value is an edit, even when the last one brings the old value back.
            const QSignalSpy changes(money, qOverload<double>(&QDoubleSpinBox::valueChanged));
            QTest::mouseClick(money, Qt::LeftButton);
            money->selectAll();
            QTest::keyClicks(money, QString::number(1 + pick % 40));
            moneyEdited = !changes.isEmpty();
            break;
        }
        case Command::ShowTab:
            showTab(pick % 2 ? "EV_FE_calculationsTab" : "equityGraphTab");
            break;
        case Command::View: {
            // Another street, first actor, line or variant of the EV/FE tab, as a click would choose it.
            showTab("EV_FE_calculationsTab");
            const int choice = (pick / 4) % 4;
            if (pick % 4 == 0) {
                static const char* const streets[] = {"analyzePreflop", "analyzeFlop", "analyzeTurn", "analyzeRiver"};
                auto* street = find<QPushButton>(streets[choice]);
                if (street->isEnabled())
                    focusAsAClickWould(street);
                click(street);
                break;
            }
            static const char* const boxes[] = {"firstActionBy", "selectedLine", "selectedVariant"};
            auto* box = find<QComboBox>(boxes[pick % 4 - 1]);
            if (!pressOn(box) || box->count() == 0)
                break;
            box->setCurrentIndex(choice % box->count());
            break;
        }
        case Command::Undo:
        case Command::Redo: {
            QAction* move = action(window.get(), step.command == Command::Undo ? "actionUndo" : "actionRedo");
            moved = move->isEnabled();
            tally[step.command] += moved ? 1 : 0;
            move->trigger();
            break;
        }
        case Command::Save:
            if (window->getFilePath().isEmpty())
                script.answer(path);
            action(window.get(), "actionSave_All_Scenarios")->trigger();
            ++tally[Command::Save];
            savedStep = position();
            settleCalculations();
            savedFile = fileBytes(path).toStdString();
            break;
        case Command::HeldCard: {
            const std::optional<CardField> target = clickIntoUntouched(pick);
            const QString text = target ? withAHeldCard(*target, pick) : QString();
            if (text.isEmpty())
                break;
            ++tally[Command::HeldCard];
            typeOver(target->field, text);
            QTest::keyClick(target->field, Qt::Key_Return);
            break;
        }
        case Command::TabWhileEditing: {
            // A card field left half typed, or holding a card another group holds, when another tab is shown.
            const std::optional<CardField> target = clickIntoUntouched(pick);
            if (!target)
                break;
            QString text = (pick / 4) % 2 ? withAHeldCard(*target, pick) : QString();
            if (text.isEmpty())
                text = target->count == 1 ? cards(pick / 4, 1).left(1) : cards(pick / 4, 1 + (pick / 8) % 2);
            ++tally[Command::TabWhileEditing];
            typeOver(target->field, text);
            auto* tabs = find<QTabWidget>("tabWidget");
            showTab(tabs->currentWidget() == find<QWidget>("EV_FE_calculationsTab") ? "equityGraphTab"
                                                                                    : "EV_FE_calculationsTab");
            break;
        }
        case Command::Open:
            if (savedFile.empty())
                break;
            if (!window->isSaved())
                script.answer(QMessageBox::No);
            script.answer(path);
            action(window.get(), "actionOpen_Analysis")->trigger();
            ++tally[Command::Open];
            if (analysis() != savedFile)
                failure = "the opened analysis differs from the one saved";
            savedStep = 0;
            shown.assign(1, savedFile);
            break;
        }
    }

    void check(const Step& done, int before)
    {
        if (!failure.empty())
            return;
        const std::string name = commandNames[int(done.command)];
        if (!untouched.empty()) {
            settleCalculations();
            if (position() != before)
                failure = name + ": a step was recorded";
            else if (analysis() != untouched)
                failure = name + ": the analysis changed";
            if (!failure.empty()) {
                dump(untouched);
                return;
            }
        }
        const int now = position();
        // An undo or redo with nowhere to go leaves the window as it was, in the view chosen since the step.
        if ((done.command == Command::Undo || done.command == Command::Redo) && moved) {
            // Compared at once and once the figures are in: neither may differ from what was shown.
            const std::string& expected = shown[std::size_t(now)];
            if (!expected.empty() && analysis() != expected) {
                failure = "the analysis after " + name + " differs from the one shown at that step";
                dump(expected);
            }
            settleCalculations();
            if (failure.empty() && !expected.empty() && analysis() != expected) {
                failure = "the figures after " + name + " differ from those shown at that step";
                dump(expected);
            }
            // A step recorded on the way of a command is shown whole now, in the view it was made in.
            if (expected.empty())
                shown[std::size_t(now)] = analysis();
        } else {
            settleCalculations();
            if (now > before) {
                // A step of its own drops what redo would have restored, the saved step among them. Steps a single
                // command recorded on its way were never shown whole: they are not compared.
                if (savedStep > before)
                    savedStep = -1;
                shown.resize(std::size_t(before) + 1);
                shown.resize(std::size_t(now) + 1);
            } else if (done.command == Command::DeadMoney && now == savedStep && moneyEdited) {
                // A money input is no step of its own: it edits the saved step, which the file no longer holds.
                savedStep = -1;
            }
            // A step takes the view it is made in; a command that makes none leaves the step its view.
            const std::string& step = shown[std::size_t(now)];
            shown[std::size_t(now)] = now > before || step.empty() ? analysis() : inViewOf(analysis(), step);
        }
        if (!failure.empty())
            return;
        // A figure that cannot be computed shows "-", never what the arithmetic made of it.
        static const QRegularExpression notANumber("\\b(nan|inf|infinity)\\b",
                                                   QRegularExpression::CaseInsensitiveOption);
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisible() && notANumber.match(label->text()).hasMatch())
                failure = name + ": a label shows \"" + label->text().toStdString() + "\"";
        if (!failure.empty())
            return;
        const bool saved = savedStep == now;
        if (window->isSaved() != saved || window->windowTitle().startsWith('*') == saved)
            failure = name + ": " + (saved ? "the saved analysis is marked modified" : "unsaved work is not marked");
    }
};

// The fewest steps, removed in halves, then one by one, that still fail; `finished` is false when the time given ran
// out first, and the steps are then the fewest found so far.
std::vector<Step> shrink(std::vector<Step> steps, const QString& folder, std::int64_t milliseconds, bool& finished)
{
    QElapsedTimer clock;
    clock.start();
    const auto fails = [&folder](const std::vector<Step>& candidate) {
        return !Walk(folder).run(candidate).empty();
    };
    finished = false;
    for (std::size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start + chunk <= steps.size();) {
            if (clock.elapsed() > milliseconds)
                return steps;
            std::vector<Step> candidate(steps.begin(), steps.begin() + std::ptrdiff_t(start));
            candidate.insert(candidate.end(), steps.begin() + std::ptrdiff_t(start + chunk), steps.end());
            if (fails(candidate))
                steps = std::move(candidate);
            else
                start += chunk;
        }
    }
    finished = true;
    return steps;
}

// QtTest ends a test program whose test function, one data row of it, runs longer than this.
std::int64_t functionTimeLimit()
{
    return environmentNumber("QTEST_FUNCTION_TIMEOUT", 5 * 60 * 1000);
}

} // namespace

class MainWindowWalkTest : public QObject
{
    Q_OBJECT

private slots:
    // One row per seed: each seed has QtTest's whole time limit for its walk and its shrinking.
    void walksKeepEveryStepAsShown_data()
    {
        QTest::addColumn<int>("seed");
        const int first = environmentNumber("VQ_WALK_FIRST_SEED", 1);
        const int seeds = environmentNumber("VQ_WALK_SEEDS", 3);
        for (int seed = first; seed < first + seeds; ++seed)
            QTest::addRow("seed %d", seed) << seed;
    }

    void walksKeepEveryStepAsShown()
    {
        QFETCH(int, seed);
        const int length = environmentNumber("VQ_WALK_STEPS", 200);
        QElapsedTimer clock;
        clock.start();
        removeNativeSettingsFile();
        QTemporaryDir folder;
        const std::vector<Step> steps = drawSteps(unsigned(seed), length);
        Walk walk(folder.path());
        const std::string failure = walk.run(steps);
        if (failure.empty()) {
            qInfo("seed %d: %s", seed, walk.tallyText().c_str());
            return;
        }
        // Named at once: shrinking takes long, and the seed is known even if something ends the program meanwhile.
        qWarning("seed %d fails (%s); shrinking its %d steps", seed, failure.c_str(), length);
        // Shrinking stops in time for the last run of the shrunk steps, which may take as long as the first walk.
        const std::int64_t walkTime = clock.elapsed();
        bool finished = false;
        const std::vector<Step> fewest =
            shrink(steps, folder.path(), functionTimeLimit() - 3 * walkTime - 10000, finished);
        const std::string shrunkFailure = Walk(folder.path()).run(fewest);
        QFAIL(qPrintable(QString("seed %1, %2; shrunk to %3 steps%4 (%5):\n%6")
                             .arg(seed)
                             .arg(QString::fromStdString(failure))
                             .arg(fewest.size())
                             .arg(finished ? "" : ", as far as the time limit allowed")
                             .arg(QString::fromStdString(shrunkFailure))
                             .arg(QString::fromStdString(describe(fewest)))));
    }
};

QTEST_MAIN(MainWindowWalkTest)
#include "MainWindowWalkTest.moc"
