/*
 * Turns variants of the current line into plot windows. A dialog picks an input, an output and a
 * range, each chosen variant gets a series sampled over them, and one window shows the series
 * together. The tab's change signals run to each series, so open plots follow the fields. A series
 * refers to its variant, so its window has to be closed before the variant goes.
 */
#include "evfe/widgets/EV_FE_CalculationsTab.h"

#include "evfe/widgets/GraphData.h"
#include "evfe/widgets/GraphForm.h"
#include "evfe/widgets/PlotChoices.h"
#include "evfe/widgets/PlotInputDialog.h"
#include "foundation/dialogs/Prompter.h"

#include <QAction>

#include <algorithm>

#include <map>

namespace {
// The texts come in the map's key order and serve again as lookup keys once the dialog returns one
// of them.
QStringList textsOf(const std::map<QString, int>& choices)
{
    QStringList texts;
    for (const auto& choice : choices)
        texts << choice.first;
    return texts;
}
} // namespace

void EV_FE_CalculationsTab::plotGraph()
{
    LineVariant* variant = currentVariant();
    Line* line = currentLine();
    if (!variant || !line)
        return;

    PlotInputDialog dialog(nullptr, plotExplanationAction && plotExplanationAction->isChecked());
    // Both maps must outlive the dialog: its answers are looked up in them, and the iterators
    // found supply labels and codes below.
    const std::map<QString, int> inputs = PlotChoices::inputs(*variant, firstActor());
    const std::map<QString, int> outputs = PlotChoices::outputs(*variant, firstActor());
    dialog.setXAxisVariables(textsOf(inputs));
    dialog.setYAxisVariables(textsOf(outputs));
    const std::string actor = firstActor().toStdString();
    QStringList variantNames;
    for (const LineVariant& candidate : line->LineVariants)
        if (candidate.forPlayer == actor)
            variantNames << QString::fromStdString(candidate.name);
    QStringList choices = variantNames;
    choices << tr("All Variants");
    // Sorting may put "All Variants" anywhere among the names, so it is recognised by its text and
    // not by its place.
    choices.sort();
    dialog.setVariants(choices);
    dialog.setIterateTo(PlotChoices::initialIterateTo(variant->deadmoney));

    if (Prompter::exec(dialog) != QDialog::Accepted)
        return;
    if (plotExplanationAction)
        plotExplanationAction->setChecked(dialog.showsHelp());

    const auto input = inputs.find(dialog.xAxisVariable());
    const auto output = outputs.find(dialog.yAxisVariable());
    if (input == inputs.end() || output == outputs.end())
        return; // the dialog accepts only with both chosen

    QStringList names = dialog.selectedVariants();
    if (names == QStringList{tr("All Variants")})
        names = variantNames;
    std::vector<LineVariant*> plotted;
    for (const QString& name : names)
        for (LineVariant& candidate : line->LineVariants)
            if (candidate.forPlayer == actor && candidate.name == name.toStdString()) {
                // The pointer goes to the line's own variant, not a copy, because the series
                // samples on it and compares its address later.
                plotted.push_back(&candidate);
                break;
            }

    auto* form = new GraphForm(this);
    form->setXAxisLabel(input->first);
    form->setYAxisLabel(output->first);
    for (LineVariant* each : plotted) {
        // The form is the parent, so deleting a window deletes its series. The constructor already
        // samples, so the data is filled before the form gets it.
        auto* data = new GraphData(*each, input->second, output->second, float(dialog.iterateFrom()),
                                   float(dialog.iterateTo()), float(dialog.stepSize()), form);
        connectGraphData(data);
        form->addGraphData(data);
    }
    form->setVariantTitle(names);
    graphForms.emplace_back(form);
    form->show();
}

void EV_FE_CalculationsTab::connectGraphData(GraphData* data)
{
    // Each series hears of every variant's changes and picks out its own. Qt drops these
    // connections when the series is destroyed.
    connect(this, &EV_FE_CalculationsTab::EquityChanged, data, &GraphData::EquityChanged);
    connect(this, &EV_FE_CalculationsTab::Player1sEffectiveStackSizeChanged, data,
            &GraphData::Player1sEffectiveStackSizeChanged);
    connect(this, &EV_FE_CalculationsTab::Player2sEffectiveStackSizeChanged, data,
            &GraphData::Player2sEffectiveStackSizeChanged);
    connect(this, &EV_FE_CalculationsTab::DeadmoneyChanged, data, &GraphData::DeadmoneyChanged);
    connect(this, &EV_FE_CalculationsTab::LineSizeChanged, data, &GraphData::LineSizeChanged);
}

QList<GraphForm*> EV_FE_CalculationsTab::plotWindows() const
{
    QList<GraphForm*> open;
    for (const QPointer<GraphForm>& form : graphForms)
        if (form)
            open << form.data();
    return open;
}

void EV_FE_CalculationsTab::closePlotWindows()
{
    // plotWindows returns a separate list, so deleting a form does not disturb this loop.
    for (GraphForm* form : plotWindows())
        delete form;
    graphForms.clear();
}

void EV_FE_CalculationsTab::closePlotWindowsOf(const LineVariant& variant)
{
    // A window whose series would outlive their variant goes as a whole.
    for (GraphForm* form : plotWindows())
        for (const GraphData* data : form->series())
            if (&data->variant() == &variant) {
                // Once the form is deleted its series are gone too, so the inner loop must end
                // here.
                delete form;
                break;
            }
    // The deleted windows now read as null, as do those closed earlier, and both kinds are
    // dropped.
    graphForms.erase(std::remove_if(graphForms.begin(), graphForms.end(),
                                    [](const QPointer<GraphForm>& form) { return form.isNull(); }),
                     graphForms.end());
}
