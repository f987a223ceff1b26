/*
 * Adds, renames and deletes lines and variants for the current street and first actor. The actions
 * ask through Prompter, change the data, rebuild the selection boxes and finish with an undo
 * label. Order matters throughout: rows and plot windows that use a variant go before the variant
 * does, and the undo label comes after the display is up to date. A cancelled dialog leaves the
 * data as it was.
 */
#include "evfe/widgets/EV_FE_CalculationsTab.h"

#include "evfe/LineCommands.h"

#include "common/SupportAddress.h"
#include "foundation/dialogs/Prompter.h"

#include <QComboBox>

#include <stdexcept>

void EV_FE_CalculationsTab::addLine()
{
    bool ok = false;
    Prompter::ItemRequest request;
    request.title = tr("Add Line");
    request.label = tr("Which line would you like to add?");
    request.items = getAllLineNamesButCurrentOnes();
    const QString name = Prompter::getItem(this, request, &ok);
    // ok tells a choice from a cancelled dialog; the second test covers a confirmed dialog without
    // a name.
    if (ok && !name.isEmpty())
        createLine(name);
}

void EV_FE_CalculationsTab::createLine(const QString& name)
{
    if (!lines)
        return;
    try {
        addLineVariant(*lines, name.toStdString(), currentStreet(), firstActor().toStdString());
    } catch (const std::invalid_argument&) {
        return; // only offered names come here, and each has a template
    }
    fillLineBox();
    {
        // Keeps the box from signalling the new selection, so the variants are updated once, by
        // the direct call below. An unknown name would give index -1 and clear the selection.
        const QSignalBlocker blocker(ui.selectedLine);
        ui.selectedLine->setCurrentIndex(ui.selectedLine->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    updateLineButtons();
    UpdateVariants();
    emitUndoLabel("New Line Created");
}

void EV_FE_CalculationsTab::deleteLine()
{
    if (ui.selectedLine->currentIndex() < 0 || !lines || lines->empty())
        return;
    // No is the default button, so pressing Enter by habit does not delete the line.
    if (Prompter::question(this, tr("Delete Line?"), tr("Do you really want to delete this line?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // The rows work on the variants that may go now.
    clearActionRows();
    const bool found =
        deleteLineFor(*lines, ui.selectedLine->currentText().toStdString(), currentStreet(), firstActor().toStdString(),
                      [this](const LineVariant& variant) { closePlotWindowsOf(variant); });
    if (!found)
        Prompter::warning(this, tr("Line could not be found."),
                          tr("The line could not be found to delete it. Please contact %1.").arg(supportAddress()));
    // Runs even if the line was not found, because the action rows are already cleared and have to
    // be built again.
    UpdateLines();
    if (found)
        emitUndoLabel("Line Deleted");
}

// An empty optional means cancelled, while an empty string means confirmed without a name. Callers
// need the difference: the first ends silently, the second gets a warning from
// acceptableVariantName.
std::optional<QString> EV_FE_CalculationsTab::askVariantName(const QString& okText, const QString& prefill)
{
    Prompter::TextRequest request;
    request.title = tr("Variant Name");
    request.label = tr("Please enter the name of the variant:");
    request.text = prefill;
    request.okText = okText;
    request.windowIcon = windowIcon();
    bool ok = false;
    const QString name = Prompter::getText(this, request, &ok);
    if (!ok)
        return std::nullopt;
    return name;
}

// Shows the warning itself, so callers just stop on false. Names must be unique per line and first
// actor, since deleteVariant removes by exactly these two; the same name may exist for the other
// player.
bool EV_FE_CalculationsTab::acceptableVariantName(const QString& name)
{
    if (name.isEmpty()) {
        Prompter::warning(this, tr("No name given"), tr("Please enter a name for the variant."));
        return false;
    }
    const Line* line = currentLine();
    if (line && hasVariant(*line, name.toStdString(), firstActor().toStdString())) {
        Prompter::warning(this, tr("Already existing"), tr("A variant with this name does already exist."));
        return false;
    }
    return true;
}

void EV_FE_CalculationsTab::createVariant()
{
    LineVariant* source = currentVariant();
    Line* line = currentLine();
    if (!source || !line)
        return;
    const std::optional<QString> name = askVariantName(tr("Create"), QString());
    if (!name)
        return;
    if (!acceptableVariantName(*name)) {
        if (name->isEmpty())
            ui.selectedVariant->setCurrentIndex(ui.selectedVariant->count() - 1);
        return;
    }
    // The new variant starts with the actions and sizes of the current one; just the name and
    // player are replaced. The copy is complete before push_back, which may move stored elements,
    // and source is not used after that.
    LineVariant copy(*source);
    copy.name = name->toStdString();
    copy.forPlayer = firstActor().toStdString();
    line->LineVariants.push_back(std::move(copy));
    UpdateVariants();
    // Selected first, so the step records the new variant as the one shown.
    ui.selectedVariant->setCurrentIndex(ui.selectedVariant->count() - 1);
    emitUndoLabel("New Variant Created");
}

void EV_FE_CalculationsTab::editVariant()
{
    LineVariant* variant = currentVariant();
    if (!variant)
        return;
    const QString previous = QString::fromStdString(variant->name);
    const std::optional<QString> name = askVariantName(tr("Apply"), previous);
    // The unchanged name is tested before acceptableVariantName, which would find the variant
    // itself and report its name as taken.
    if (!name || *name == previous || !acceptableVariantName(*name))
        return;
    // Remembered because UpdateVariants refills the box; renaming does not change the variant's
    // place, so the index still fits.
    const int index = ui.selectedVariant->currentIndex();
    variant->name = name->toStdString();
    UpdateVariants();
    ui.selectedVariant->setCurrentIndex(index);
    emitUndoLabel("Variant Name Edited");
}

void EV_FE_CalculationsTab::deleteVariant()
{
    LineVariant* variant = currentVariant();
    Line* line = currentLine();
    if (!variant || !line)
        return;
    if (Prompter::question(this, tr("Do you really want to delete?"), tr("Do you really want to delete this variant?"),
                           QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Rows and plot windows refer to the variant, so they go while it still exists. After
    // removeVariant the pointer must not be used.
    clearActionRows();
    closePlotWindowsOf(*variant);
    line->removeVariant(variant->name, variant->forPlayer);
    UpdateVariants();
    emitUndoLabel("Variant Deleted");
}

// The address is inserted after translation, so translators see just the placeholder and a new
// address leaves the translations valid.
void EV_FE_CalculationsTab::onRakeInfo()
{
    Prompter::information(
        this, tr("Info about Rake"),
        tr("This rake calculation is simplified.<br/><br/>Actions, which do not lead to a fold, will be raked with the "
           "pot multiplied by the rake %. Of course, this is not exact, as the different sites use different rounding "
           "types and may also use incremental or linear systems.<br/><br/>If you are interested into exact rake "
           "calculations, please feedback us by writing on facebook or at %1, so that we will integrate it, when "
           "many people wish for this feature.")
            .arg(supportAddress()));
}
