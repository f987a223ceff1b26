// The wheel over a spin box or drop-down without the focus changes nothing and is left to the page (a spontaneous
// wheel event the field leaves unaccepted goes on to its parents, a scroll area among them).
#include "foundation/WheelNeedsFocus.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

class WheelNeedsFocusTest : public QObject
{
    Q_OBJECT

    // Whether the field took the wheel turned over it.
    static bool wheelDownOver(QWidget* field)
    {
        const QPointF at = QRectF(field->rect()).center();
        QWheelEvent wheel(at, field->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &wheel);
        return wheel.isAccepted();
    }

private slots:
    void initTestCase() { qApp->installEventFilter(wheelNeedsFocusFilter(this)); }

    void valueChangesOnlyWithTheFocus()
    {
        QScrollArea page;
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        auto* betSize = new QDoubleSpinBox;
        betSize->setValue(3.0);
        auto* street = new QComboBox;
        street->addItems({"Flop", "Turn", "River"});
        layout->addWidget(betSize);
        layout->addWidget(street);
        layout->addSpacing(2000);
        page.setWidget(content);
        page.resize(300, 200);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.setFocus();

        for (QWidget* field : {static_cast<QWidget*>(betSize), static_cast<QWidget*>(street)}) {
            QCOMPARE(field->focusPolicy(), Qt::StrongFocus);  // a wheel over it gives it no focus
            QVERIFY(!wheelDownOver(field));
        }
        QCOMPARE(betSize->value(), 3.0);
        QCOMPARE(street->currentIndex(), 0);

        betSize->setFocus();
        QVERIFY(wheelDownOver(betSize));
        QCOMPARE(betSize->value(), 2.0);
        street->setFocus();
        QVERIFY(wheelDownOver(street));
        QCOMPARE(street->currentIndex(), 1);
    }
};

QTEST_MAIN(WheelNeedsFocusTest)
#include "WheelNeedsFocusTest.moc"
