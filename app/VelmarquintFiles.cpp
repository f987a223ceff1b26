#include "app/Velmarquint.h"

#include "common/UserFile.h"
#include "common/WholeFileSave.h"
#include "evfe/widgets/EV_FE_CalculationsTab.h"
#include "input/lines/ManagedHandRangeLine.h"
#include "foundation/dialogs/Prompter.h"
#include "foundation/dialogs/SettingsWriteWarning.h"
#include "input/cards/BoardCardsWidget.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <exception>
#include <sstream>

namespace {

const char* const analysisExtension = "vqa";
// The folder a file dialog last chose, where the next one starts when the analysis has none.
const char* const lastFolderKey = "mainwindow/lastFolder";
// Far above any analysis the program writes (a hundred scenarios with lines take a few megabytes); a larger file is
// not read into memory.
constexpr qint64 analysisSizeLimit = qint64(64) << 20;

} // namespace

AnalysisSnapshot Velmarquint::serializeAnalysis(const std::string& label) const
{
    return serializeAnalysis(label, shownView());
}

AnalysisSnapshot Velmarquint::serializeAnalysis(const std::string& label, const AnalysisView& view) const
{
    std::ostringstream stream;
    writeAnalysisXml(stream, scenarios, view.scenario, ui.EV_FE_calculationsTab->saveState(view.tab));
    return AnalysisSnapshot(label, stream.str());
}

AnalysisView Velmarquint::shownView() const
{
    return AnalysisView{ui.scenarios->currentIndex(), ui.EV_FE_calculationsTab->shownView()};
}

void Velmarquint::updateTitle()
{
    // The file's name alone: its folder would crowd the name out of the title bar and the task bar.
    const QString name = filePath.isEmpty() ? QStringLiteral("untitled.vqa") : QFileInfo(filePath).fileName();
    setWindowTitle((isSaved() ? QString() : QStringLiteral("*")) + name + " - Velmarquint ");
}

QString Velmarquint::analysisFileFilter() const
{
    return tr("%1 Files (*.%2);;All Files (*)").arg("Velmarquint Analysis (Scenarios)", analysisExtension);
}

bool Velmarquint::askToSave()
{
    if (isSaved())
        return true;
    const QString name = filePath.isEmpty() ? QStringLiteral("untitled.vqa") : filePath;
    switch (Prompter::question(this, tr("Save File?"), tr("Do you want to save \"%1\"?").arg(name),
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        // Only a written file lets the close, New or Open go on over the changes.
        return saveAnalysisToFile(filePath);
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

QString Velmarquint::dialogFolder() const
{
    const QString candidates[] = {filePath.isEmpty() ? QString() : QFileInfo(filePath).absolutePath(),
                                  settings->value(lastFolderKey).toString()};
    for (const QString& folder : candidates)
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void Velmarquint::rememberDialogFolder(const QString& chosenFile)
{
    writeSettingsOrWarn(QStringLiteral("mainwindow"),
                        {{QStringLiteral("lastFolder"), QFileInfo(chosenFile).absolutePath()}}, this, &settings);
}

void Velmarquint::onSomethingChangedRelevantForFile()
{
    // Putting a state on screen shows no change of the user's.
    if (isShowingState() || amendPending)
        return;
    // Money inputs are no step of their own; the current step takes them once the edit has settled, so undo and
    // redo do not lose them. Until then the pending edit is unsaved work.
    amendPending = true;
    updateTitle();
    QTimer::singleShot(0, this, &Velmarquint::amendHistoryIfPending);
}

void Velmarquint::recordChange(const std::string& label)
{
    onMementoRelevantChange(label);
}

void Velmarquint::amendHistory()
{
    const auto amendment = amendPending ? AnalysisHistory::Amendment::Edit : AnalysisHistory::Amendment::Figures;
    amendPending = false;
    // The step keeps the view it was made in: what the window shows now may be another, chosen since.
    if (!isShowingState())
        history.amend(serializeAnalysis(std::string(), history.recordedView()).getXml(), amendment);
}

void Velmarquint::amendHistoryIfPending()
{
    if (amendPending)
        amendHistory();
}

void Velmarquint::onSaveAnalysis()
{
    saveAnalysisToFile(filePath);
}

void Velmarquint::onSaveAnalysisAs()
{
    saveAnalysisToFile(QString());
}

bool Velmarquint::saveAnalysisToFile(QString path)
{
    if (path.isEmpty()) {
        path = Prompter::getSaveFileName(
            this, {tr("Save As"), dialogFolder() + tr("/untitled.") + analysisExtension, analysisFileFilter()});
        if (path.isEmpty())
            return false;
        rememberDialogFolder(path);
    }
    // The step that the file will hold takes the edit still pending.
    amendHistoryIfPending();
    const std::string xml = serializeAnalysis(std::string()).getXml();
    const QString error = saveWholeFile(
        path, [&xml](QIODevice& file) { return file.write(xml.data(), qint64(xml.size())) == qint64(xml.size()); },
        QIODevice::WriteOnly | QIODevice::Text);
    if (!error.isEmpty()) {
        Prompter::critical(this, tr("File not saved"), tr("The analysis was not saved.\n\n%1").arg(error));
        return false;
    }
    filePath = path;
    history.markSaved();
    updateTitle();
    return true;
}

void Velmarquint::onNew()
{
    if (!askToSave())
        return;
    AnalysisData fresh;
    fresh.scenarios.push_back(standardScenario());
    takeAnalysis(std::move(fresh));
    filePath.clear();
    resetHistory();
}

void Velmarquint::onOpenAnalysis()
{
    if (!askToSave())
        return;
    const QString path = Prompter::getOpenFileName(
        this, {tr("Open"), dialogFolder() + tr("/untitled.") + analysisExtension, analysisFileFilter()});
    if (path.isEmpty())
        return;
    rememberDialogFolder(path);

    // Read whole into a spare analysis: a file that cannot be read changes nothing.
    AnalysisData analysis;
    std::string error;
    AnalysisFileRead read = AnalysisFileRead::Damaged;
    const UserFileRead file = readUserFile(path, analysisSizeLimit);
    if (!file.error.isEmpty() || !file.present) {
        error = (file.present ? file.error : QString::fromLocal8Bit(std::strerror(ENOENT))).toStdString();
    } else {
        std::istringstream stream(file.bytes.toStdString());
        read = readAnalysisFile(stream, analysis, error);
    }
    if (read == AnalysisFileRead::NotAnAnalysis) {
        Prompter::warning(this, tr("File not opened"),
                          tr("\"%1\" is not a Velmarquint analysis file.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (read != AnalysisFileRead::Analysis || analysis.scenarios.empty()) {
        Prompter::warning(this, tr("File not opened"),
                          tr("The analysis \"%1\" could not be read: %2")
                              .arg(QDir::toNativeSeparators(path), QString::fromStdString(error)));
        return;
    }
    takeAnalysis(std::move(analysis));
    filePath = path;
    // Undo must not reach the analysis from before the file: the next save would write it into this file.
    resetHistory();
}

void Velmarquint::takeAnalysis(AnalysisData analysis)
{
    const bool named = analysis.selectedScenario >= 0 &&
                       std::size_t(analysis.selectedScenario) < analysis.scenarios.size();
    showState([this, &analysis, named] {
        changeScenarios([this, &analysis, named] {
            scenarios = std::move(analysis.scenarios);
            return named ? analysis.selectedScenario : int(scenarios.size()) - 1;
        });
        // The reader has checked the state; should the tab still refuse it, the tab keeps its own.
        if (named && analysis.tabState) {
            try {
                ui.EV_FE_calculationsTab->restoreState(*analysis.tabState);
            } catch (const std::exception&) {
            }
        }
    });
}

void Velmarquint::resetHistory()
{
    // The first entry holds every change made so far.
    amendPending = false;
    history.reset(serializeAnalysis(std::string()), shownView());
    updateUndoRedoActions();
}

void Velmarquint::onMementoRelevantChange()
{
    onMementoRelevantChange(std::string());
}

void Velmarquint::onMementoRelevantChange(std::string label)
{
    if (isShowingState())
        return;
    // An edit not yet taken by the current step belongs to this one.
    amendPending = false;
    history.record(serializeAnalysis(label), shownView());
    updateUndoRedoActions();
}

bool Velmarquint::restoreAnalysis(const AnalysisSnapshot& snapshot)
{
    AnalysisData analysis;
    std::string error;
    std::istringstream stream(snapshot.getXml());
    if (!readAnalysisXml(stream, analysis, error)) {
        Prompter::warning(this, tr("Step not restored"),
                          tr("The recorded step could not be restored: %1").arg(QString::fromStdString(error)));
        return false;
    }
    takeAnalysis(std::move(analysis));
    return true;
}

void Velmarquint::onUndo()
{
    amendHistoryIfPending();
    if (history.canUndo())
        history.undo([this](const AnalysisSnapshot& snapshot) { return restoreAnalysis(snapshot); });
    updateUndoRedoActions();
}

void Velmarquint::onRedo()
{
    amendHistoryIfPending();
    if (history.canRedo())
        history.redo([this](const AnalysisSnapshot& snapshot) { return restoreAnalysis(snapshot); });
    updateUndoRedoActions();
}

void Velmarquint::updateUndoRedoActions()
{
    ui.actionUndo->setEnabled(history.canUndo());
    ui.actionUndo->setText(history.undoText());
    ui.actionRedo->setEnabled(history.canRedo());
    ui.actionRedo->setText(history.redoText());
    // Whether the analysis is saved follows the history's position.
    updateTitle();
}
