#pragma once
// Tells at the next move anywhere in the program that the pointer is no longer over a widget. It catches what the
// widget's Leave misses: a widget built under a resting pointer, which Qt never saw entered and so never leaves.

#include <QObject>
#include <QPointer>

class QWidget;

class PointerLeaveWatch : public QObject
{
    Q_OBJECT

public:
    explicit PointerLeaveWatch(QObject* parent = nullptr);
    ~PointerLeaveWatch() override;

    // Watches `widget` until a move outside it or stop(); a widget deleted meanwhile is left at the next move.
    void watch(QWidget* widget);
    void stop();

signals:
    // Once per watch.
    void left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leave();

    QPointer<QWidget> widget;
    bool watching = false;
};
