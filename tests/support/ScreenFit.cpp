#include "ScreenFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace {

// A button of a button box that accepts, rejects or applies, or a plain one named as such.
bool confirms(const QAbstractButton& button)
{
    if (const auto* box = qobject_cast<const QDialogButtonBox*>(button.parentWidget())) {
        const QDialogButtonBox::ButtonRole role = box->buttonRole(const_cast<QAbstractButton*>(&button));
        return role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::RejectRole ||
               role == QDialogButtonBox::YesRole || role == QDialogButtonBox::NoRole ||
               role == QDialogButtonBox::ApplyRole;
    }
    static const QStringList names = {"ok", "cancel", "close"};
    return qobject_cast<const QPushButton*>(&button) && names.contains(QString(button.text()).remove('&').toLower());
}

// The button's rectangle cut by its ancestors up to the window; false where a scroll area holds it.
bool wholeInSight(const QWidget& button)
{
    QRect shown = button.rect();
    const QWidget* child = &button;
    for (const QWidget* parent = button.parentWidget(); parent && !child->isWindow(); parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(parent))
            return false;
        shown = shown.translated(child->pos()) & parent->rect();
        child = parent;
    }
    return shown.size() == button.size();
}

} // namespace

QStringList screenMisfits(const QWidget& window)
{
    QStringList misfits;
    const QString name = window.objectName().isEmpty() ? window.metaObject()->className() : window.objectName();
    if (const QScreen* screen = window.screen(); screen && !screen->availableGeometry().contains(window.frameGeometry()))
        misfits << QString("%1: frame %2,%3 %4x%5 leaves the screen's %6x%7")
                       .arg(name)
                       .arg(window.frameGeometry().x())
                       .arg(window.frameGeometry().y())
                       .arg(window.frameGeometry().width())
                       .arg(window.frameGeometry().height())
                       .arg(screen->availableGeometry().width())
                       .arg(screen->availableGeometry().height());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->window() == &window && button->isVisible() && confirms(*button) && !wholeInSight(*button))
            misfits << QString("%1: button \"%2\" out of sight").arg(name, button->text());
    return misfits;
}
