#include "foundation/WheelNeedsFocus.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>

namespace {

class WheelNeedsFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() != QEvent::Wheel && event->type() != QEvent::Polish) || !watched->isWidgetType())
            return false;
        auto* field = static_cast<QWidget*>(watched);
        if (!qobject_cast<const QAbstractSpinBox*>(field) && !qobject_cast<const QComboBox*>(field))
            return false;
        if (event->type() == QEvent::Polish) {
            // A wheel turned over a field would first give it the focus.
            if (field->focusPolicy() == Qt::WheelFocus)
                field->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (field->hasFocus())
            return false;
        // Passed on unhandled: the application hands it to the field's parents, a scroll area among them.
        event->ignore();
        return true;
    }
};

} // namespace

QObject* wheelNeedsFocusFilter(QObject* owner)
{
    return new WheelNeedsFocus(owner);
}
