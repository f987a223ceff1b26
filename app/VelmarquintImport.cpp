/*
 * Turns the first hand history on the clipboard into a new scenario of the window. The text passes
 * a size check, the parser, a prompt for the name and the conversion to a scenario; a failure or a
 * cancelled prompt returns before the scenario list is touched. Only then is the scenario appended
 * and the change recorded for undo.
 */
#include "app/Velmarquint.h"

#include "app/model/HandHistoryScenario.h"
#include "handhistory/HandHistoryImport.h"
#include "foundation/dialogs/Prompter.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

void tellAboutImport(QWidget* parent, QMessageBox::Icon icon, const std::string& title, const std::string& text,
                     Qt::TextFormat format = Qt::PlainText)
{
    Prompter::Message message;
    message.icon = icon;
    message.title = QString::fromStdString(title);
    message.text = QString::fromStdString(text);
    message.buttons = QMessageBox::Ok;
    message.textFormat = format;
    Prompter::message(parent, message);
}

void warnAboutImport(QWidget* parent, HandHistoryScenario::Problem problem)
{
    // Only the parse error text is read as rich text; in the others, markup characters show as
    // typed.
    tellAboutImport(parent, QMessageBox::Warning, importWarningTitle(problem), importWarningText(problem),
                    problem == HandHistoryScenario::Problem::ParseError ? Qt::RichText : Qt::PlainText);
}

} // namespace

// A step of its own, as adding a scenario is: an undo before it must not take the imported scenario along.
void Velmarquint::onImportHandHistory()
{
    const std::string text = QGuiApplication::clipboard()->text(QClipboard::Clipboard).toUtf8().toStdString();
    // An evening's hands come as one paste: only the first is parsed, so the window never waits on the rest.
    const HandHistoryImport::PastedHands pasted = HandHistoryImport::splitPastedHands(text);
    // Counts UTF-8 bytes, not characters, and comes before parsing; a hand of exactly the limit
    // still passes.
    if (pasted.firstHand.size() > HandHistoryImport::largestHandBytes) {
        tellAboutImport(this, QMessageBox::Warning, HandHistoryImport::tooLongTitle,
                        HandHistoryImport::tooLongText(pasted.firstHand.size()));
        return;
    }
    HandHistoryScenario::Problem problem = HandHistoryScenario::Problem::None;
    std::optional<HandHistory> hand = parseHandHistory(pasted.firstHand, problem);
    if (!hand) {
        warnAboutImport(this, problem);
        return;
    }

    Prompter::TextRequest request;
    request.title = tr("Name of Scenario");
    request.label = tr("How should the new scenario be named?");
    // Read the board here, before the hand is moved into the conversion below.
    request.text = "Board: " + QString::fromStdString(hand->board);
    bool accepted = false;
    const QString name = Prompter::getText(this, request, &accepted);
    // The flag decides, not the text: an empty name that was accepted goes on.
    if (!accepted)
        return;

    HandHistoryScenario imported = scenarioFromHandHistory(std::move(*hand), name.toUtf8().toStdString());
    if (imported.problem != HandHistoryScenario::Problem::None) {
        warnAboutImport(this, imported.problem);
        return;
    }
    // Returns the index of the appended scenario: with three before, the size becomes 4 and the
    // result is 3. The lambda refers to a local, so it must not outlive this call.
    changeScenarios([this, &imported] {
        scenarios.push_back(std::move(*imported.scenario));
        return int(scenarios.size()) - 1;
    });
    recordChange(tr("Import Hand History").toStdString());
    if (pasted.othersLeft > 0) {
        tellAboutImport(this, QMessageBox::Information, HandHistoryImport::othersLeftTitle,
                        HandHistoryImport::othersLeftText(pasted.othersLeft));
    }
}
