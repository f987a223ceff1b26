// The contrast check: which texts it finds on a window and how much each stands out from what lies behind it. The
// expected contrasts are worked out by hand from the web's formula (see the contrast arithmetic's own test); what the
// check measures comes from the pixels the text changes.
#include "support/ShownTexts.h"

#include <qcustomplot.h>

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A label showing a picture it painted itself, text and all, as the hand grid and the equity matrix do.
class PaintedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PaintedLabel(QWidget* parent) : QLabel(parent)
    {
        QPixmap picture(80, 30);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paintPixmap(&painter);
        painter.end();
        setPixmap(picture);
    }

    Q_INVOKABLE void paintPixmap(QPainter* painter)
    {
        painter->fillRect(0, 0, 80, 30, QColor("#2a7ab0"));
        painter->setPen(Qt::white);
        painter->drawText(QRect(0, 0, 80, 30), Qt::AlignCenter, "AKs");
    }
};

std::unique_ptr<QWidget> page()
{
    auto window = std::make_unique<QWidget>();
    window->setStyleSheet("QWidget#page { background: white; }");
    window->setObjectName("page");
    window->resize(320, 200);
    new QVBoxLayout(window.get());
    return window;
}

QLabel* addLabel(QWidget* window, const QString& text, const QString& colours)
{
    auto* label = new QLabel(text, window);
    label->setObjectName("shown");
    label->setStyleSheet("QLabel { " + colours + " }");
    window->layout()->addWidget(label);
    return label;
}

void show(QWidget* window)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

const ShownText* find(const std::vector<ShownText>& shown, const QString& text)
{
    for (const ShownText& one : shown)
        if (one.painted.text == text)
            return &one;
    return nullptr;
}

} // namespace

class ShownTextsTest : public QObject
{
    Q_OBJECT

private slots:
    // The text's own colour against its background, whatever the size of the glyphs: anti-aliasing blends thin
    // stems into the background on every pixel, a large glyph has whole pixels.
    void contrastOfPlainTexts_data()
    {
        QTest::addColumn<QString>("colours");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("contrast");
        for (int points : {7, 9, 24}) {
            const QByteArray size = QByteArray::number(points) + " pt";
            QTest::addRow("black on white, %s", size.constData()) << "color: #000; background: #fff;" << points << 21.0;
            QTest::addRow("#777777 on white, %s", size.constData())
                << "color: #777777; background: #fff;" << points << 4.478;
            QTest::addRow("white on the selection blue, %s", size.constData())
                << "color: #fff; background: #2a7ab0;" << points << 4.657;
            QTest::addRow("the mark's red on its pink, %s", size.constData())
                << "color: #c62828; background: #fff0f0;" << points << 5.08;
        }
    }

    void contrastOfPlainTexts()
    {
        QFETCH(QString, colours);
        QFETCH(int, points);
        QFETCH(double, contrast);
        const auto window = page();
        QLabel* label = addLabel(window.get(), "Player 1 wins", colours);
        QFont font = label->font();
        font.setPointSize(points);
        label->setFont(font);
        show(window.get());
        const std::vector<ShownText> shown = shownTexts(*window, Qt::white);
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].painted.text, QString("Player 1 wins"));
        QCOMPARE(shown[0].painted.widget, QString("shown"));
        QVERIFY2(qAbs(shown[0].contrast - contrast) < 0.15, qPrintable(QString::number(shown[0].contrast)));
    }

    // A text in its background's colour changes no pixel: it is found all the same, with nothing to tell it apart.
    void invisibleTextIsFound()
    {
        const auto window = page();
        addLabel(window.get(), "Save File?", "color: #fff; background: #fff;");
        addLabel(window.get(), "Nearly", "color: #f4f4f4; background: #fff;");
        show(window.get());
        const std::vector<ShownText> shown = shownTexts(*window, Qt::white);
        QVERIFY(find(shown, "Save File?"));
        QVERIFY(find(shown, "Save File?")->contrast < 1.01);
        QVERIFY(find(shown, "Nearly"));
        QVERIFY(find(shown, "Nearly")->contrast < 1.2);
    }

    // Only what shows counts: a text painted over later, or scrolled out of its view, is not found; a disabled
    // widget's text is found and told as such.
    void onlyShownTextsCount()
    {
        const auto window = page();
        QLabel* covered = addLabel(window.get(), "Covered", "color: #fff; background: #fff;");
        auto* cover = new QWidget(window.get());
        cover->setStyleSheet("background: #000;");
        auto* area = new QScrollArea(window.get());
        auto* far = new QLabel("Far below", area);
        far->setStyleSheet("color: #fff; background: #fff;");
        far->setMinimumSize(100, 2000);
        far->setAlignment(Qt::AlignBottom);
        area->setWidget(far);
        window->layout()->addWidget(area);
        addLabel(window.get(), "Disabled", "color: #ccc; background: #fff;")->setEnabled(false);
        show(window.get());
        cover->setGeometry(covered->geometry().adjusted(-2, -2, 2, 2));
        cover->show();
        cover->raise();
        const std::vector<ShownText> shown = shownTexts(*window, Qt::white);
        QVERIFY(!find(shown, "Covered"));
        QVERIFY(!find(shown, "Far below"));
        QVERIFY(find(shown, "Disabled"));
        QVERIFY(!find(shown, "Disabled")->painted.widgetEnabled);
    }

    // Texts a widget paints into a picture of its own before showing it: a label's pixmap through its
    // paintPixmap(QPainter*), a plot's buffers through the plot.
    void textsInPictures()
    {
        const auto window = page();
        window->layout()->addWidget(new PaintedLabel(window.get()));
        auto* plot = new QCustomPlot(window.get());
        plot->setMinimumHeight(120);
        plot->xAxis->setLabel("Deadmoney");
        plot->xAxis->setLabelColor(QColor("#777777"));
        window->layout()->addWidget(plot);
        show(window.get());
        plot->replot();
        const std::vector<ShownText> shown = shownTexts(*window, Qt::white);
        QVERIFY(find(shown, "AKs"));
        QVERIFY2(qAbs(find(shown, "AKs")->contrast - 4.657) < 0.15,
                 qPrintable(QString::number(find(shown, "AKs")->contrast)));
        QVERIFY(find(shown, "Deadmoney"));
        QVERIFY2(qAbs(find(shown, "Deadmoney")->contrast - 4.478) < 0.15,
                 qPrintable(QString::number(find(shown, "Deadmoney")->contrast)));
    }
};

QTEST_MAIN(ShownTextsTest)
#include "ShownTextsTest.moc"
