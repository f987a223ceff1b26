/*
 * Checks how small widgets and paint helpers look and behave without comparing stored pictures.
 * Drawing is tested by rendering into a QImage and reading single pixels, with thresholds where
 * the exact colour is left open. Behaviour is tested by sending mouse and key events, or by
 * letting the event loop run until a timeout, a deletion or a new layout has taken effect. A test
 * with a _data partner runs once per table row, and settings are cleared before each run, so a
 * stored option cannot carry over into the next one.
 */
#include "foundation/HintTooltip.h"
#include "foundation/HorizontalLineHeader.h"
#include "foundation/NoPaintFilter.h"
#include "foundation/Options.h"
#include "foundation/look/PopupTranslucency.h"
#include "input/grid/RangeGradient.h"
#include "input/grid/SuitHover.h"
#include "foundation/layout/TextRoom.h"
#include "support/StoredSettings.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QVBoxLayout>

// Lets a RangeColor travel in a QVariant, which the "pair" column and its QFETCH below depend on.
Q_DECLARE_METATYPE(RangeColor)

namespace {
// Counts what reaches it.
class EventCounter : public QWidget
{
public:
    // Public so that a test can read the counts directly. The handlers count and do nothing else,
    // so a count changes only when an event really gets through.
    int mouse = 0, keys = 0, paints = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++mouse; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Sum of the red, green and blue differences, from 0 to 765; alpha is ignored. (200, 40, 40)
// against (40, 40, 200) gives 160 + 0 + 160 = 320. Callers write a limit as 3 * n, an average of n
// per channel.
int colourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}
} // namespace

// The hint balloon, the section header, the no-paint filter and the range gradient.
class SmallWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row.
    void init() { removeNativeSettingsFile(); }

    void hintBalloonClosesAtItsTimeoutAndIsDeleted()
    {
        // The QPointer turns null only when the balloon is destroyed, so hiding it at the 30 ms
        // timeout would not be enough to pass.
        QPointer<HintTooltip> balloon = new HintTooltip("<b>Hint</b>", nullptr, 30);
        balloon->show();
        QTRY_VERIFY(balloon.isNull());
    }

    void hintBalloonClickClosesOnlyWhenAllowed()
    {
        // The long timeout keeps the balloon from closing by itself, so only the clicks can decide
        // the outcome.
        QPointer<HintTooltip> stubborn = new HintTooltip("stays", nullptr, 60 * 1000);
        stubborn->SetCloseByClick(false);
        stubborn->show();
        QTest::mouseClick(stubborn, Qt::LeftButton, {}, QPoint(20, 20));
        // A deleteLater() takes effect only once its event is delivered. Delivering it here means
        // a wrongly scheduled deletion would already show in the next check; after the second
        // click the same call completes the expected one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!stubborn.isNull() && stubborn->isVisible());
        stubborn->SetCloseByClick(true);
        QTest::mouseClick(stubborn, Qt::LeftButton, {}, QPoint(20, 20));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(stubborn.isNull());
    }

    void hintBalloonPaintsGreyBorderAndLightFill()
    {
        HintTooltip balloon("", nullptr, 60 * 1000);
        balloon.resize(120, 60);
        QImage image(balloon.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // With no render flags neither the window background nor child widgets are drawn, so the
        // pixels come from the balloon's own painting over the transparent fill.
        balloon.render(&image, {}, {}, QWidget::RenderFlags());
        QCOMPARE(QColor(image.pixel(0, 30)), QColor(128, 128, 128));
        // The last column and row of a 120 by 60 image, so the border must reach the very corner.
        QCOMPARE(QColor(image.pixel(119, 59)), QColor(128, 128, 128));
        QVERIFY(qGray(image.pixel(60, 30)) > 235);
    }

    // Where the screen cannot show translucency the popup is an opaque, light rectangle: no transparent (black on
    // such a screen) corners; where it can, its corners outside the rounded frame stay transparent.
    void popupCornersFollowTheTranslucencyChoice_data()
    {
        QTest::addColumn<QList<bool>>("choices");
        QTest::addColumn<int>("cornerAlpha");
        QTest::addRow("translucent") << QList<bool>{true} << 0;
        QTest::addRow("opaque") << QList<bool>{false} << 255;
        QTest::addRow("opaque, then translucent again") << QList<bool>{false, true} << 0;
        QTest::addRow("translucent, then opaque") << QList<bool>{true, false} << 255;
    }

    void popupCornersFollowTheTranslucencyChoice()
    {
        QFETCH(QList<bool>, choices);
        QFETCH(int, cornerAlpha);
        SuitHover popup;
        // Each choice on a window already made: showing would choose by the screen.
        for (bool translucent : choices) {
            useTranslucency(popup, translucent);
            // Asking for the id creates the native window without showing it. In the rows with two
            // choices the second one therefore meets an existing window.
            popup.winId();
        }
        QCOMPARE(popup.testAttribute(Qt::WA_TranslucentBackground), choices.last());
        const QRgb corner = popup.grab().toImage().pixel(0, 0);
        QCOMPARE(qAlpha(corner), cornerAlpha);
        // The distance from black is the sum of the channels, so above 384 means brighter than mid
        // grey on average.
        if (cornerAlpha)
            QVERIFY(colourDistance(corner, qRgb(0, 0, 0)) > 3 * 128);
    }

    void hintBalloonGrowsUntilItsTextIsWhole()
    {
        HintTooltip balloon("<b>Tip:</b> double-click a card list or its field to pick the cards on a picture of "
                            "the deck.",
                            nullptr, 60 * 1000);
        balloon.resize(160, 40);
        balloon.show();
        QVERIFY(QTest::qWaitForWindowExposed(&balloon));
        auto* text = balloon.findChild<QLabel*>();
        QCOMPARE(balloon.width(), 160);
        // The label is 140 wide, the balloon's 160 less 10 on each side. Its height is compared
        // with what the wrapped text needs at that width, so the check holds for whatever font is
        // installed.
        QCOMPARE(text->height(), text->heightForWidth(160 - 2 * 10));
    }

    void hintsAreEnabledUnlessTheOptionSaysNo()
    {
        // With nothing stored the hints are on; this relies on init() having removed an earlier
        // "no".
        QVERIFY(HintTooltip::areHintTooltipsEnabled());
        Options::setFlag("showHintTooltips", false);
        QVERIFY(!HintTooltip::areHintTooltipsEnabled());
        QSettings settings("Morvath", "Velmarquint");
        QCOMPARE(settings.value("optionmenu/showHintTooltips").toBool(), false);
    }

    void headerBandCoversRowsFiveToTwentyTwo()
    {
        HorizontalLineHeader header("Caption", nullptr);
        // 200 by 28 at the least, more where a large font needs it.
        QCOMPARE(header.minimumSizeHint().expandedTo(QSize(200, 28)), header.minimumSizeHint());
        QFont large = header.font();
        large.setPointSize(40);
        // The large font serves only the size check; the default font is set again before
        // rendering, as the pixel checks below expect a 28 high header.
        header.setFont(large);
        QVERIFY(header.minimumSizeHint().height() > QFontMetrics(large).height());
        header.setFont(QFont());
        header.resize(240, 28);
        QImage image(header.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        header.render(&image, {}, {}, QWidget::RenderFlags());
        for (int x : {0, 10, 239}) {
            for (int y = 0; y < 28; ++y) {
                // Both ends count: 18 opaque rows, with 5 rows above and 5 below that must not be
                // opaque. The columns are the two edges and one left of the caption.
                const bool inBand = y >= 5 && y <= 22;
                QCOMPARE(qAlpha(image.pixel(x, y)) == 255, inBand);
            }
            QCOMPARE(QColor(image.pixel(x, 22)), QColor(128, 128, 128));
        }
        // The band is light in its upper half and darker below the middle.
        QVERIFY(qGray(image.pixel(10, 9)) > 240);
        QVERIFY(qGray(image.pixel(10, 19)) < 200);
        // The caption, in black, from the indent on.
        bool captionDrawn = false;
        // One dark pixel is enough, so the result does not hang on the shape of the letters. The
        // grey line at row 22 lies outside the searched rows.
        for (int x = 20; x < 80; ++x)
            for (int y = 6; y < 22; ++y)
                captionDrawn = captionDrawn || qGray(image.pixel(x, y)) < 60;
        QVERIFY(captionDrawn);
    }

    void noPaintFilterSwallowsEverythingUntilRemoved()
    {
        EventCounter widget;
        widget.resize(50, 50);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        Utils::UI::NoPaintFilter filter(&widget);
        widget.installEventFilter(&filter);
        // Showing the widget has already painted it, so later counts are compared with this one
        // and not with zero.
        const int paintsBefore = widget.paints;
        QTest::mouseClick(&widget, Qt::LeftButton);
        QTest::keyClick(&widget, Qt::Key_A);
        // repaint() paints at once, while update() would only schedule it and leave the count
        // unchanged at the check.
        widget.repaint();
        QCOMPARE(widget.mouse, 0);
        QCOMPARE(widget.keys, 0);
        QCOMPARE(widget.paints, paintsBefore);

        // The same three actions now get through, which shows that the filter caused the zeros
        // above. Exactly one press and one key also show that the swallowed events were dropped,
        // not held back.
        widget.removeEventFilter(&filter);
        QTest::mouseClick(&widget, Qt::LeftButton);
        QTest::keyClick(&widget, Qt::Key_A);
        widget.repaint();
        QCOMPARE(widget.mouse, 1);
        QCOMPARE(widget.keys, 1);
        QVERIFY(widget.paints > paintsBefore);
    }

    void rangeGradientRunsCornerToCorner_data()
    {
        QTest::addColumn<RangeColor>("pair");
        QTest::addColumn<QColor>("topLeft");
        QTest::addColumn<QColor>("bottomRight");
        QTest::addRow("in use") << RangeColor(200, 40, 40, 40, 40, 200) << QColor(200, 40, 40) << QColor(40, 40, 200);
        QTest::addRow("not in use ignores the pair")
            << RangeColor(200, 40, 40, 40, 40, 200, false) << QColor(255, 255, 255) << QColor(228, 228, 228);
    }

    void rangeGradientRunsCornerToCorner()
    {
        QFETCH(RangeColor, pair);
        QFETCH(QColor, topLeft);
        QFETCH(QColor, bottomRight);
        const QLinearGradient gradient = Utils::UI::createRangeGradient(pair, 12, 12);
        QCOMPARE(gradient.start(), QPointF(0, 0));
        QCOMPARE(gradient.finalStop(), QPointF(12, 12));
        QCOMPARE(gradient.stops().size(), 2);
        QCOMPARE(gradient.stops()[0].first, 0.0112994);
        QCOMPARE(gradient.stops()[0].second, topLeft);
        QCOMPARE(gradient.stops()[1].second, bottomRight);

        // A new QImage has undefined content, so the fill must cover it before a pixel is read.
        QImage square(12, 12, QImage::Format_ARGB32);
        QPainter painter(&square);
        painter.fillRect(square.rect(), gradient);
        painter.end();
        // A pixel takes its colour at its centre: (0.5, 0.5) is 0.5 / 12 = 0.042 along the
        // diagonal, already past the first stop at 0.0113. It is slightly mixed with the other
        // colour, hence the tolerance.
        QVERIFY(colourDistance(square.pixel(0, 0), topLeft.rgb()) <= 3 * 4);
        // The last pixel's centre lies just short of the last stop.
        QVERIFY(colourDistance(square.pixel(11, 11), bottomRight.rgb()) <= 3 * 8);
        QCOMPARE(qAlpha(square.pixel(5, 5)), 255);
    }

    // A height a form caps a row of texts at holds while they fit in it, and gives way to what they need when a text
    // shows or the font grows after the form is built.
    void heightCapGivesWayToTexts_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("laterPixelSize");
        QTest::addColumn<bool>("showSecond");
        QTest::addRow("texts fit under the cap") << 12 << 12 << false;
        QTest::addRow("second text shown later") << 24 << 24 << true;
        QTest::addRow("font grows later") << 12 << 48 << false;
        QTest::addRow("font grows, second text shown") << 12 << 30 << true;
    }

    void heightCapGivesWayToTexts()
    {
        QFETCH(int, pixelSize);
        QFETCH(int, laterPixelSize);
        QFETCH(bool, showSecond);
        constexpr int cap = 40;
        QWidget page;
        page.resize(300, 400);
        auto* pageLayout = new QVBoxLayout(&page);
        auto* row = new QWidget(&page);
        pageLayout->addWidget(row);
        auto* rowLayout = new QVBoxLayout(row);
        // Without margins and spacing the row needs just the height of its visible labels, which
        // the sum for "needed" relies on.
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(0);
        auto* first = new QLabel("Equity P1:", row);
        auto* second = new QLabel("EV P1:", row);
        rowLayout->addWidget(first);
        rowLayout->addWidget(second);
        second->hide();
        QFont font;
        font.setPixelSize(pixelSize);
        row->setFont(font);
        // Called once, while the second label is hidden and the first font is set. The later
        // changes must move the limit without another call.
        TextRoom::fitMaximumHeight(*row, cap);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_COMPARE(row->height(), cap);

        font.setPixelSize(laterPixelSize);
        row->setFont(font);
        second->setVisible(showSecond);
        const int lineHeight = QFontMetrics(font).height();
        const int needed = (showSecond ? 2 : 1) * lineHeight;
        // Layout changes arrive through events, so the check is retried. With two lines of a 24
        // pixel font about 48 or more is needed, so the row must outgrow the cap of 40.
        QTRY_VERIFY(row->height() >= std::max(cap, needed));
        QTRY_VERIFY(first->height() >= lineHeight);
        if (showSecond)
            QTRY_VERIFY(second->height() >= lineHeight);
        // Where the texts still fit, the row must not have grown at all.
        if (needed <= cap)
            QCOMPARE(row->height(), cap);
    }
};

QTEST_MAIN(SmallWidgetsTest)
#include "SmallWidgetsTest.moc"
