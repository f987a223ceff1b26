/*
 * Builds three palettes from tables of roles and colours and sets one on the whole application.
 * Light and dark come straight from their tables through paletteOf, and the unreadable one is the
 * dark palette with its text roles overwritten. A caller looks a palette up by name with
 * desktopPalette and passes it to applyDesktopPalette.
 */
#include "DesktopPalettes.h"

#include <QApplication>
#include <QToolTip>

#include <utility>
#include <vector>

namespace {

using Roles = std::vector<std::pair<QPalette::ColorRole, const char*>>;

// Near-white backgrounds with near-black texts and a light blue selection, as light desktop themes have them.
const Roles light = {
    {QPalette::Window, "#eff0f1"},           {QPalette::WindowText, "#232627"},  {QPalette::Base, "#fcfcfc"},
    {QPalette::AlternateBase, "#eff0f1"},    {QPalette::Text, "#232627"},        {QPalette::Button, "#eff0f1"},
    {QPalette::ButtonText, "#232627"},       {QPalette::Highlight, "#3daee9"},   {QPalette::HighlightedText, "#fcfcfc"},
    {QPalette::ToolTipBase, "#f7f7f7"},      {QPalette::ToolTipText, "#232627"}, {QPalette::Light, "#ffffff"},
    {QPalette::Midlight, "#dcdedf"},         {QPalette::Mid, "#b4b6b8"},         {QPalette::Dark, "#888e93"},
    {QPalette::Shadow, "#474a4c"},           {QPalette::Link, "#2980b9"},        {QPalette::LinkVisited, "#7f8c8d"},
    {QPalette::PlaceholderText, "#80232627"}};

// Dark grey backgrounds with near-white texts, as dark desktop themes have them.
const Roles dark = {
    {QPalette::Window, "#31363b"},           {QPalette::WindowText, "#eff0f1"},  {QPalette::Base, "#232629"},
    {QPalette::AlternateBase, "#31363b"},    {QPalette::Text, "#eff0f1"},        {QPalette::Button, "#31363b"},
    {QPalette::ButtonText, "#eff0f1"},       {QPalette::Highlight, "#3daee9"},   {QPalette::HighlightedText, "#eff0f1"},
    {QPalette::ToolTipBase, "#31363b"},      {QPalette::ToolTipText, "#eff0f1"}, {QPalette::Light, "#40464c"},
    {QPalette::Midlight, "#363b40"},         {QPalette::Mid, "#292e32"},         {QPalette::Dark, "#1b1e20"},
    {QPalette::Shadow, "#000000"},           {QPalette::Link, "#1d99f3"},        {QPalette::LinkVisited, "#9b59b6"},
    {QPalette::PlaceholderText, "#80eff0f1"}};

// Each listed role gets the same colour in all three groups, and the disabled texts are greyed
// afterwards, as the first loop would otherwise overwrite them. Eight-digit colours are read as
// #AARRGGBB, so the placeholder #80232627 is #232627 at alpha 128 of 255, about half opaque.
QPalette paletteOf(const Roles& roles, const char* disabledText)
{
    QPalette palette;
    for (const auto& [role, colour] : roles)
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role, QColor(colour));
    // Not in the tables, so it is white in light and dark alike.
    palette.setColor(QPalette::BrightText, Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(disabledText));
    return palette;
}

// The dark palette with every text in the colour of its background.
QPalette unreadable()
{
    QPalette palette = paletteOf(dark, "#6e7173");
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> texts[] = {
        {QPalette::WindowText, QPalette::Window},       {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},       {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase}, {QPalette::PlaceholderText, QPalette::Base},
        {QPalette::BrightText, QPalette::Window}};
    // Reads each background from the palette group by group, so the grey of disabled texts is
    // replaced too: Text becomes #232629, the colour of Base, in all three. No background is
    // itself written to, so the order of the pairs does not matter. Link and LinkVisited are not
    // in the list and keep their colours.
    for (const auto& [text, background] : texts)
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, text, palette.color(group, background));
    return palette;
}

} // namespace

QStringList desktopPaletteNames()
{
    // Each name but "light" needs its own branch in desktopPalette; one added only here would
    // count as known and yet give the light palette.
    return {"light", "dark", "unreadable"};
}

QPalette desktopPalette(const QString& name, bool* known)
{
    if (known)
        *known = desktopPaletteNames().contains(name);
    // The comparison minds case: "Dark" gives the light palette, with `known` set to false.
    if (name == "dark")
        return paletteOf(dark, "#6e7173");
    if (name == "unreadable")
        return unreadable();
    // Reached for "light" and for any name not listed.
    return paletteOf(light, "#a0a2a2");
}

void applyDesktopPalette(const QPalette& palette)
{
    // Has to come before the loop: setting a palette without a class name overrides those set
    // earlier for single classes.
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    // A class name also covers the classes derived from it, so QAbstractButton reaches push
    // buttons and check boxes. Being plain text, it can name Qt's internal QMessageBoxLabel too.
    for (const char* widgetClass : {"QAbstractButton", "QAbstractItemView", "QComboBox", "QHeaderView", "QLabel",
                                    "QLineEdit", "QMenu", "QMenuBar", "QMessageBoxLabel", "QTabBar", "QTextEdit"})
        QApplication::setPalette(palette, widgetClass);
}
