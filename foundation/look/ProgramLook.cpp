#include "foundation/look/ProgramLook.h"

#include "foundation/look/ProgramPalette.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

void applyProgramLook(QApplication& application)
{
    // Built into Qt, so it is there on every desktop.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    // The palette after the style: setting a style may hand over the style's own palette.
    applyProgramPalette(application);
}
