#pragma once
// What the main window's tests do as a user would: find its parts by name, type ranges, read rows and files.

#include "input/lines/ManagedHandRangeLine.h"
#include "support/FileBytes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <QThreadPool>
#include <QTest>
#include <QWidget>

template <typename T> T* part(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(name);
    if (!child)
        qFatal("no child %s", name);
    return child;
}

// Shown and active, so clicks move the focus as they do for a user.
inline bool showActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

inline ManagedHandRangeLine* rangeLine(QWidget* window, int player)
{
    return part<ManagedHandRangeLine>(window, player == 1 ? "player1Range" : "player2Range");
}

// What the user does by typing a range and pressing Return.
inline void typeRange(QWidget* window, int player, const QString& text)
{
    HandRangeLine* line = rangeLine(window, player)->rangeLine();
    line->setText(text);
    line->validateRange();
}

inline QString rangeText(QWidget* window, int player)
{
    return rangeLine(window, player)->rangeLine()->text();
}

inline QAction* action(QWidget* window, const char* name)
{
    return part<QAction>(window, name);
}

inline QStringList scenarioRows(QWidget* window)
{
    auto* selector = part<QComboBox>(window, "scenarios");
    QStringList rows;
    for (int row = 0; row < selector->count(); ++row)
        rows << selector->itemText(row);
    return rows;
}

// Until no background calculation runs and every result has been delivered (results may start further calculations).
inline void settleCalculations()
{
    for (int idleRounds = 0; idleRounds < 2;) {
        QCoreApplication::processEvents();
        if (QThreadPool::globalInstance()->activeThreadCount() > 0) {
            idleRounds = 0;
            QThread::usleep(200);
        } else {
            ++idleRounds;
        }
    }
}
