#include "foundation/look/ProgramPalette.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QToolTip>

#include <utility>

namespace {

// Sets the program's palette again when the desktop hands over another one while the program runs (a theme switched to
// dark): as the application's palette, or as the tool tips' palette at a theme's change.
class PaletteKeeper : public QObject
{
public:
    explicit PaletteKeeper(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("programPaletteKeeper")); }

    void apply()
    {
        const QPalette palette = programPalette();
        // Without a class name it also drops the palettes a desktop theme set for single classes.
        QApplication::setPalette(palette);
        QToolTip::setPalette(palette);
        // As the style left it: what a later change is told from.
        applied = QApplication::palette();
        appliedToolTips = QToolTip::palette();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool changed = (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) ||
                             event->type() == QEvent::ThemeChange;
        if (changed && !pending) {
            // Once the change has reached every widget, so that ours is the last word.
            pending = true;
            QTimer::singleShot(0, this, [this] {
                pending = false;
                if (QApplication::palette() != applied || QToolTip::palette() != appliedToolTips)
                    apply();
            });
        }
        return false;
    }

private:
    QPalette applied;
    QPalette appliedToolTips;
    bool pending = false;
};

} // namespace

QPalette programPalette()
{
    // The light grey window, white fields and black texts the style sheet's backgrounds were drawn for.
    const std::pair<QPalette::ColorRole, const char*> roles[] = {
        {QPalette::Window, "#efefef"},
        {QPalette::WindowText, "#000000"},
        {QPalette::Base, "#ffffff"},
        {QPalette::AlternateBase, "#f7f7f7"},
        {QPalette::Text, "#000000"},
        {QPalette::Button, "#efefef"},
        {QPalette::ButtonText, "#000000"},
        {QPalette::BrightText, "#ffffff"},
        {QPalette::Light, "#ffffff"},
        {QPalette::Midlight, "#cacaca"},
        {QPalette::Mid, "#b8b8b8"},
        {QPalette::Dark, "#9f9f9f"},
        {QPalette::Shadow, "#767676"},
        // Darker than the usual blue, so that white text on a selection reads.
        {QPalette::Highlight, "#2a7ab0"},
        {QPalette::HighlightedText, "#ffffff"},
        {QPalette::Link, "#0000ff"},
        {QPalette::LinkVisited, "#800080"},
        {QPalette::ToolTipBase, "#ffffdc"},
        {QPalette::ToolTipText, "#000000"},
        {QPalette::PlaceholderText, "#6e6e6e"},
        {QPalette::NoRole, "#000000"}};
    // Every colour in every state, so that nothing of the desktop's palette shows through.
    QPalette palette;
    for (const auto& [role, colour] : roles)
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role, QColor(colour));
    // Greyed on purpose, yet not lost on white.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor("#808080"));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor("#efefef"));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor("#919191"));
    return palette;
}

void applyProgramPalette(QApplication& application)
{
    auto* keeper = static_cast<PaletteKeeper*>(
        application.findChild<QObject*>(QStringLiteral("programPaletteKeeper"), Qt::FindDirectChildrenOnly));
    if (!keeper) {
        keeper = new PaletteKeeper(&application);
        application.installEventFilter(keeper);
    }
    keeper->apply();
}
