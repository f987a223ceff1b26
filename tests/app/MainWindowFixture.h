#pragma once
// The fixture of the main window's test suites: each test function gets a fresh window on empty settings.

#include "app/MainWindowTestSupport.h"
#include "app/Velmarquint.h"
#include "support/StoredSettings.h"

#include <QObject>
#include <QTest>

#include <memory>

class MainWindowFixture : public QObject
{
    Q_OBJECT

public:
    // `shownActive`: each test starts with the window shown and active, so clicks move the focus as for a user.
    explicit MainWindowFixture(bool shownActive) : shownActive(shownActive) {}

protected:
    std::unique_ptr<Velmarquint> window;

private slots:
    void init()
    {
        removeNativeSettingsFile();
        window = std::make_unique<Velmarquint>();
        if (shownActive)
            QVERIFY(showActive(window.get()));
    }

    void cleanup() { window.reset(); }

private:
    const bool shownActive;
};
