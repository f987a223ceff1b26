#include "app/Velmarquint.h"

#include "app/model/HandHistoryScenario.h"
#include "input/Prompter.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

void warnAboutImport(QWidget* parent, HandHistoryScenario::Problem problem)
{
    Prompter::Message message;
    message.icon = QMessageBox::Warning;
    message.title = QString::fromStdString(importWarningTitle(problem));
    message.text = QString::fromStdString(importWarningText(problem));
    message.buttons = QMessageBox::Ok;
    message.textFormat = problem == HandHistoryScenario::Problem::ParseError ? Qt::RichText : Qt::PlainText;
    Prompter::message(parent, message);
}

} // namespace

// A step of its own, as adding a scenario is: an undo before it must not take the imported scenario along.
void Velmarquint::onImportHandHistory()
{
    const std::string text = QGuiApplication::clipboard()->text(QClipboard::Clipboard).toUtf8().toStdString();
    std::optional<HandHistory> hand = parseHandHistory(text);
    if (!hand) {
        warnAboutImport(this, HandHistoryScenario::Problem::ParseError);
        return;
    }

    Prompter::TextRequest request;
    request.title = tr("Name of Scenario");
    request.label = tr("How should the the new scenario be named?");
    request.text = "Board: " + QString::fromStdString(hand->board);
    bool accepted = false;
    const QString name = Prompter::getText(this, request, &accepted);
    if (!accepted)
        return;

    HandHistoryScenario imported = scenarioFromHandHistory(std::move(*hand), name.toUtf8().toStdString());
    if (imported.problem != HandHistoryScenario::Problem::None) {
        warnAboutImport(this, imported.problem);
        return;
    }
    scenarios.push_back(std::move(*imported.scenario));
    updateScenariosAndSelectSpecificOne(int(scenarios.size()) - 1);
    recordChange(tr("Import Hand History").toStdString());
}
