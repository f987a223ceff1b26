#include "ContrastCheck.h"

#include "support/ShownTexts.h"

#include "input/TextContrast.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int checkContrast(const QString& scene)
{
    int failures = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->size().isEmpty())
            continue;
        // Where a translucent window leaves its corners unpainted, the program's window colour shows.
        for (const ShownText& shown : shownTexts(*window, QApplication::palette().color(QPalette::Window))) {
            if (shown.contrast >= leastTextContrast || !shown.painted.widgetEnabled)
                continue;
            ++failures;
            std::printf("%s %s \"%s\": contrast %.2f, %s on %s\n", qPrintable(scene), qPrintable(shown.painted.widget),
                        qPrintable(shown.painted.text.simplified()), shown.contrast, qPrintable(shown.text.name()),
                        qPrintable(shown.background.name()));
        }
    }
    return failures;
}
