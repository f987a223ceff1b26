#include "ContrastCheck.h"

#include "support/ShownTexts.h"

#include "foundation/look/TextContrast.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

namespace {

// Greyed on purpose: the text of a disabled widget, or one painted in the palette's colour for disabled texts (a
// disabled entry of a menu or a list).
bool greyedOnPurpose(const PaintedText& text)
{
    if (!text.widgetEnabled)
        return true;
    const QPalette palette = QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        if (text.pen == palette.color(QPalette::Disabled, role))
            return true;
    return false;
}

} // namespace

int checkContrast(const QString& scene)
{
    int failures = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->size().isEmpty())
            continue;
        // Where a translucent window leaves its corners unpainted, the program's window colour shows.
        for (const ShownText& shown : shownTexts(*window, QApplication::palette().color(QPalette::Window))) {
            if (shown.contrast >= leastTextContrast || greyedOnPurpose(shown.painted))
                continue;
            ++failures;
            std::printf("%s %s \"%s\": contrast %.2f, %s on %s\n", qPrintable(scene), qPrintable(shown.painted.widget),
                        qPrintable(shown.painted.text.simplified()), shown.contrast, qPrintable(shown.text.name()),
                        qPrintable(shown.background.name()));
        }
    }
    return failures;
}
