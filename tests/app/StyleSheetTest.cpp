/*
 * Checks two things compiled into the program: that the style sheet's rules stand in one exact
 * order, and that six images load at an exact size. Both tests read through resource paths, which
 * begin with a colon, so they need the resources linked into the test but show no window. The
 * image test gets its rows from the slot of the same name ending in _data, which Qt Test runs
 * first.
 */
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

// The application style sheet and the images of the start-up are compiled in under the names the windows use.
class StyleSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void rulesInTheirOrder()
    {
        QFile file(":/style.qss");
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QString text = QString::fromUtf8(file.readAll());
        // Comments go before the split, as a brace inside one would pass for a rule. The lazy
        // match ends at the nearest closing mark; a greedy one would swallow the rules between the
        // first comment and the last.
        text.remove(QRegularExpression("/\\*.*?\\*/", QRegularExpression::DotMatchesEverythingOption));
        QStringList selectors;
        // A selector is what stands before a piece's first brace, its line breaks squeezed to
        // single blanks. The blank piece after the last closing brace holds no opening one and is
        // passed over.
        for (const QString& rule : text.split('}', Qt::SkipEmptyParts))
            if (rule.contains('{'))
                selectors << rule.section('{', 0, 0).simplified();
        // Order counts because the later of two equally specific rules wins: the plain QComboBox
        // rule has to follow the lists that also name QComboBox.
        const QStringList expected = {"#menuBar",
                                      "QMenuBar::Item",
                                      "QMenuBar::Item:selected",
                                      "QMenu::icon",
                                      "QMenu",
                                      "QMenu:Item",
                                      "QMenu::Item:selected",
                                      "QMenu::separator",
                                      "QMenu::indicator",
                                      "QMenu::indicator:checked",
                                      "QCheckBox::indicator:unchecked",
                                      "QCheckBox::indicator:checked",
                                      "QTabWidget",
                                      "QTabWidget::pane",
                                      "QTabWidget::tab-bar",
                                      "QTabBar::tab",
                                      "QTabBar::tab:first",
                                      "QTabBar::tab:selected",
                                      "QTabBar::tab:!selected",
                                      "QComboBox QAbstractItemView, QComboBox QAbstractItemView:Item",
                                      "QTableWidget, QListWidget, QComboBox, QLineEdit, QTextEdit",
                                      "QLineEdit, QTextEdit, QComboBox",
                                      "QComboBox",
                                      "QComboBox:drop-down",
                                      "QComboBox:down-arrow",
                                      "QComboBox:drop-down:hover, QComboBox:drop-down:selected",
                                      "QDialog",
                                      "CardRange"};
        QCOMPARE(selectors, expected);
    }

    void imagesTheSheetAndTheStartUpName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addRow("big logo") << ":/Resources/VQ-Logo-Big.png" << QSize(128, 128);
        QTest::addRow("window icon") << ":/favicon.ico" << QSize(32, 32);
        QTest::addRow("drop-down arrow") << ":/downArrow.png" << QSize(16, 16);
        QTest::addRow("check mark") << ":/handStrengthChecked.PNG" << QSize(13, 13);
        QTest::addRow("empty check mark") << ":/handStrengthUnchecked.PNG" << QSize(13, 13);
        QTest::addRow("small logo") << ":/velmarquint-Logo-Small.png" << QSize(64, 64);
    }

    void imagesTheSheetAndTheStartUpName()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        // An image that is absent or cannot be decoded gives a null QImage of size 0 x 0, so this
        // comparison covers loading too.
        QCOMPARE(QImage(name).size(), size);
    }
};

QTEST_MAIN(StyleSheetTest)
#include "StyleSheetTest.moc"
