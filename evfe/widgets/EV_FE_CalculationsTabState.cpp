#include "evfe/widgets/EV_FE_CalculationsTab.h"

#include <QComboBox>
#include <QDoubleSpinBox>

#include <sstream>

EV_FE_TabState EV_FE_CalculationsTab::saveState() const
{
    return saveState(shownView());
}

EV_FE_TabState EV_FE_CalculationsTab::saveState(const EvFeTabView& view) const
{
    std::ostringstream xml;
    writeEvFeTabXml(xml, float(ui.rakePercentage->value()), float(ui.rakeCap->value()), view.street, view.player,
                    view.line, view.variant);
    return EV_FE_TabState(xml.str());
}

EvFeTabView EV_FE_CalculationsTab::shownView() const
{
    return EvFeTabView{currentStreet(), ui.firstActionBy->currentIndex(), ui.selectedLine->currentIndex(),
                       ui.selectedVariant->currentIndex()};
}

void EV_FE_CalculationsTab::restoreState(const EV_FE_TabState& state)
{
    // Read completely first: a text that fails changes nothing. The reader takes only rakes the fields can hold.
    const EvFeTabValues values = readEvFeTabXml(state.getXml());

    if (values.rakePercentage)
        ui.rakePercentage->setValue(double(*values.rakePercentage));
    if (values.rakeCap)
        ui.rakeCap->setValue(double(*values.rakeCap));
    if (values.selectedStreet)
        setStreetButton(*values.selectedStreet);

    // Each box's own signal runs the cascade below it, as a choice of the user's would.
    const auto select = [](QComboBox* box, const std::optional<int>& index) {
        if (!index || *index == -1)
            return;
        // An index beyond the entries leaves the box without a current entry.
        box->setCurrentIndex(*index >= 0 && *index < box->count() ? *index : -1);
    };
    select(ui.firstActionBy, values.selectedPlayer);
    select(ui.selectedLine, values.selectedLine);
    select(ui.selectedVariant, values.selectedVariant);
}
