#include "foundation/look/PopupTranslucency.h"

#include "platform/compositing.h"

#include <QGuiApplication>
#include <QWidget>

namespace {

// Remaking a window is the widget's own protected business; a pointer to it through a derived class reaches it.
struct WindowRemaker : QWidget
{
    using QWidget::destroy;
};

} // namespace

bool screenShowsTranslucency()
{
    return QGuiApplication::platformName() != QLatin1String("xcb") || platform::x11CompositingManagerRunning();
}

void chooseTranslucency(QWidget& popup)
{
    useTranslucency(popup, screenShowsTranslucency());
}

void useTranslucency(QWidget& popup, bool translucent)
{
    if (popup.testAttribute(Qt::WA_TranslucentBackground) == translucent)
        return;
    if (popup.testAttribute(Qt::WA_WState_Created))
        (popup.*(&WindowRemaker::destroy))(true, true);
    popup.setAttribute(Qt::WA_TranslucentBackground, translucent);
    // Translucency turned this on; an opaque window paints its background again.
    popup.setAttribute(Qt::WA_NoSystemBackground, translucent);
    popup.setProperty("opaque", !translucent);
    // Style sheet rules that depend on the property are only applied when the sheet is set anew.
    popup.setStyleSheet(popup.styleSheet());
}

void showPainted(QWidget& popup)
{
    chooseTranslucency(popup);
    // Polishes, lays out and paints every child into a pixmap first: what a first paint costs is paid off the screen.
    popup.grab();
    popup.show();
    popup.repaint();
}

QString opaqueFormRules(const QString& objectName)
{
    return QStringLiteral("\n#%1[opaque=\"true\"] { background-color: #fdfdfd; }"
                          "\n#%1[opaque=\"true\"] #wrapper { border-radius: 0px; }")
        .arg(objectName);
}
