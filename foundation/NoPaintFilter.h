#pragma once

#include <QObject>

namespace Utils::UI {
// Installed as event filter, swallows every event of the widget: it is neither painted nor reached by mouse, keys or
// focus, yet keeps its place in its layout. Removing the filter gives the widget back.
class NoPaintFilter : public QObject
{
    Q_OBJECT

public:
    explicit NoPaintFilter(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
} // namespace Utils::UI
