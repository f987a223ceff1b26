/*
 * Moves the main window's place and the menu options between the settings store and the widgets,
 * and answers the actions of the options and help menus. Loading sets the widgets first and then
 * takes a baseline of their values, against which the later write is checked. Some toggles store
 * their flag at once through Options::setFlag, while others live in their action's checked state
 * until writeSettings runs. The help and release note actions need a web host and explain its
 * absence in a message instead.
 */
#include "app/Velmarquint.h"

#include "app/ReleaseNoteDialog.h"
#include "common/ProgramVersion.h"
#include "common/WebHost.h"
#include "common/WholeFileSave.h"
#include "evfe/widgets/EV_FE_CalculationsColorCodingDialog.h"
#include "evfe/widgets/EV_FE_CalculationsTab.h"
#include "foundation/Options.h"
#include "foundation/dialogs/Prompter.h"
#include "foundation/dialogs/SettingsWriteWarning.h"
#include "foundation/layout/SavedLayoutRestore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>

#include <memory>

namespace {

// "1.20.2" for 1.20205: three decimals, the last one moved behind a point of its own.
QString versionText(float version)
{
    // The fixed format keeps trailing zeros, so there is a third decimal to split off even for a
    // round number: 1.2 becomes "1.200" and then "1.20.0".
    const QString text = QString::number(static_cast<double>(version), 'f', 3);
    return text.left(text.size() - 1) + "." + text.right(1);
}

} // namespace

// Restores the place and the options in two settings groups; each beginGroup needs its endGroup,
// or the keys read next would be looked up under the wrong prefix. The second argument of value()
// is what a user without a stored setting gets.
void Velmarquint::readSettings()
{
    settings->beginGroup("mainwindow");
    restoreWindowPlace(*this, settings->value("pos"), settings->value("size"), settings->value("maximized"));
    settings->endGroup();

    settings->beginGroup("optionmenu");
    ui.action_Hide_Empty_Lines_in_Board_Hits_Tabs->setChecked(
        settings->value("removeEmptyLinesFromBoardEvaluationTabs", true).toBool());
    ui.actionShow_Hint_Tooltips->setChecked(settings->value("showHintTooltips", true).toBool());
    ui.actionShow_EV_of_Single_Reactions->setChecked(settings->value("EV_FE_ShowEVOfSingleReactions", false).toBool());
    ui.actionCalculate_Equity_Permanently->setChecked(settings->value("calculateEquityPermanently", true).toBool());
    // The check box on the window mirrors the menu action; it is set from the action rather than
    // from the settings, so both start out equal.
    ui.calculateEquityPermanently->setChecked(ui.actionCalculate_Equity_Permanently->isChecked());
    const bool showTabExplanations = settings->value("showTabExplanations", true).toBool();
    ui.actionShow_Tab_Explanations->setChecked(showTabExplanations);
    // QAction signals a toggle only when its state really changes, so the widget is hidden here
    // directly instead of relying on setChecked to cause it.
    if (!showTabExplanations)
        ui.explanatoryWidget->hide();
    ui.actionShow_Plot_Explanation->setChecked(settings->value("showPlotExplanation", true).toBool());
    ui.actionCheck_for_Updates_at_Startup->setChecked(settings->value("checkForUpdates", true).toBool());
    settings->endGroup();
    // The baselines must come after the widgets are filled. They are built by the same functions
    // that writeSettings uses, so an untouched option compares equal even when its key was absent
    // and the default applied.
    windowAsRead = settingsValueTexts(windowValues());
    optionsAsRead = settingsValueTexts(optionValues());
}

// A maximized window reports the size of the screen area it fills. That size is left out, so it is
// not handed over as the one to restore for the normal window.
SettingsValues Velmarquint::windowValues() const
{
    SettingsValues window = {{"pos", pos()}, {"maximized", isMaximized()}};
    if (!isMaximized())
        window.emplace_back("size", size());
    return window;
}

// The keys must match those in readSettings. The flags for hint tooltips and for empty board hit
// lines are missing here because their handlers store them at the moment of the toggle.
SettingsValues Velmarquint::optionValues() const
{
    return {{"calculateEquityPermanently", ui.actionCalculate_Equity_Permanently->isChecked()},
            {"showTabExplanations", ui.actionShow_Tab_Explanations->isChecked()},
            {"showPlotExplanation", ui.actionShow_Plot_Explanation->isChecked()},
            {"checkForUpdates", ui.actionCheck_for_Updates_at_Startup->isChecked()},
            {"EV_FE_ShowEVOfSingleReactions", ui.actionShow_EV_of_Single_Reactions->isChecked()}};
}

// The baselines are renewed after both groups went through. When either write fails they stay as
// they were, so the next call compares with the older values again.
void Velmarquint::writeSettings()
{
    // One warning at most: the second write fails for the reason the first did.
    if (!writeChangedSettingsOrWarn("mainwindow", windowValues(), windowAsRead, this, &settings) ||
        !writeChangedSettingsOrWarn("optionmenu", optionValues(), optionsAsRead, this, &settings))
        return;
    windowAsRead = settingsValueTexts(windowValues());
    optionsAsRead = settingsValueTexts(optionValues());
}

void Velmarquint::onShowHintTooltipsToggled(bool checked)
{
    Options::setFlag("showHintTooltips", checked, this);
}

// The refresh is forced with true: ranges and cards are the same as before, and an unforced call
// would stop at the comparison with the cached texts.
void Velmarquint::onHideEmptyRowsInBoardHitsTabs(bool checked)
{
    Options::setFlag("removeEmptyLinesFromBoardEvaluationTabs", checked, this);
    updateEquitiesAndTabs(true);
}

void Velmarquint::onEV_FE_ShowEVOfSingleReactions(bool checked)
{
    Options::setFlag("EV_FE_ShowEVOfSingleReactions", checked, this);
    ui.EV_FE_calculationsTab->updateShowEVOfSingleReactions();
}

// Changes the visibility alone; the choice reaches the settings later, when optionValues reads the
// action's checked state.
void Velmarquint::onTabHelpToggled(bool checked)
{
    ui.explanatoryWidget->setVisible(checked);
}

// Unchecking the action keeps the menu in step with the hidden text and makes optionValues store
// the choice.
void Velmarquint::onHideHelpButton()
{
    ui.explanatoryWidget->hide();
    ui.actionShow_Tab_Explanations->setChecked(false);
}

// The text is shown as rich text, so the host is HTML-escaped before it goes into the link.
// Without a usable host the link paragraph is left out and the version follows the heading.
void Velmarquint::showAbout()
{
    const QUrl host = webHost();
    QString text = "<h1>Velmarquint</h1>";
    if (isUsableWebHost(host))
        text += QStringLiteral("<p><a href=\"%1\">%2</a></p>").arg(host.toString().toHtmlEscaped(),
                                                                    host.host().toHtmlEscaped());
    text += "<p>v" + versionText(programVersion) + "</p>";
    Prompter::Message about;
    about.icon = QMessageBox::NoIcon;
    about.title = tr("About Velmarquint");
    about.text = text;
    about.buttons = QMessageBox::Ok;
    about.textFormat = Qt::RichText;
    about.iconPixmap = windowIcon().pixmap(64, 64);
    Prompter::message(this, about);
}

void Velmarquint::onTakeScreenshot()
{
    // With the focus outside the program there is no active window; the main window is then the one shown.
    QWidget* window = QApplication::activeWindow();
    // The picture is taken before the file dialog opens, so the dialog cannot become the active
    // window and end up in the image.
    const QPixmap image = (window ? window : this)->grab();
    const QString format = "png";
    const QString initialPath = dialogFolder() + tr("/untitled.") + format;
    // For "png" this gives "PNG Files (*.png);;All Files (*)", beside a suggested name that ends
    // in "/untitled.png".
    const QString filter = tr("%1 Files (*.%2);;All Files (*)").arg(format.toUpper(), format);
    const QString fileName = Prompter::getSaveFileName(this, {tr("Save As"), initialPath, filter});
    if (fileName.isEmpty())
        return;
    rememberDialogFolder(fileName);
    // The lambda reports through its result whether the image could be encoded and written. The
    // folder is already remembered by now, so a failed save still opens the next dialog there.
    const QString error = saveWholeFile(fileName, [&image](QIODevice& file) { return image.save(&file, "PNG"); });
    if (!error.isEmpty())
        Prompter::warning(this, tr("Screenshot not saved"), tr("The screenshot was not saved.\n\n%1").arg(error));
}

void Velmarquint::onOnlineHelp()
{
    const QUrl address = webAddress(webHost(), "/Features");
    // An empty address means there is no page to open; the user is told so and the desktop's
    // browser is not called.
    if (address.isEmpty()) {
        Prompter::information(this, tr("Online Tutorials"),
                              tr("The online tutorials cannot be opened: no web host is set for this copy of "
                                 "Velmarquint."));
        return;
    }
    QDesktopServices::openUrl(address);
}

void Velmarquint::onShowReleaseNotes()
{
    // Without a host the dialog could only show an empty page.
    if (!isUsableWebHost(webHost())) {
        Prompter::information(this, tr("Release Notes"),
                              tr("The release notes cannot be fetched: no web host is set for this copy of "
                                 "Velmarquint."));
        return;
    }
    ReleaseNoteDialog dialog(this);
    Prompter::exec(dialog);
}

void Velmarquint::onEV_FE_ColorCodingOptions()
{
    const auto dialog = std::make_unique<EV_FE_CalculationsColorCodingDialog>();
    // The figures on show take the new colours now, not at their next change.
    if (Prompter::exec(*dialog) == QDialog::Accepted)
        ui.EV_FE_calculationsTab->refreshEvColors();
}
