// The group colour dialog and the range editor's group boxes.
#include "input/rangeeditor/GroupColorSelectionDialog.h"
#include "input/PlayerTree.h"
#include "foundation/dialogs/Prompter.h"
#include "input/grid/RangeGradient.h"
#include "input/rangeeditor/RangeGroupBox.h"

#include "Range/tree/RangeColorPalette.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Style sheets are compared as literal text, so this has to match the dialog's string to the
// character, semicolon included. The second button carries it while one colour serves for both.
const QString blank = "border-style:none;";

// QColor::name() gives lower-case "#rrggbb", so Qt::red becomes
// "border-style:none;background-color:#ff0000", with no semicolon at the end.
QString showing(const QColor& color)
{
    return "border-style:none;background-color:" + color.name();
}

// Finds the dialog's widgets by object name, so that a test can work them without access to
// private members. The pointers are borrowed from the dialog, which must outlive the form, and
// findChild gives null for a name that is not there.
struct ColorForm
{
    explicit ColorForm(GroupColorSelectionDialog& dialog)
        : first(dialog.findChild<QPushButton*>("firstColor")), second(dialog.findChild<QPushButton*>("secondColor")),
          oneColor(dialog.findChild<QCheckBox*>("onlyUseOneColor")),
          list(dialog.findChild<QListWidget*>("standardColors"))
    {
    }

    QPushButton* first;
    QPushButton* second;
    QCheckBox* oneColor;
    QListWidget* list;
};

// The alpha stays at its default of opaque, so the result compares equal to an opaque QColor with
// the same three channels.
QColor firstOf(const RangeColor& pair)
{
    return QColor(int(pair.fromRed), int(pair.fromGreen), int(pair.fromBlue));
}

QColor secondOf(const RangeColor& pair)
{
    return QColor(int(pair.toRed), int(pair.toGreen), int(pair.toBlue));
}

// Allows a difference of 3 per channel, because a pixel of a painted gradient lies close to an end
// colour without having to equal it. An expected 200 accepts 197 to 203.
bool near(QColor actual, QColor expected)
{
    return std::abs(actual.red() - expected.red()) <= 3 && std::abs(actual.green() - expected.green()) <= 3 &&
           std::abs(actual.blue() - expected.blue()) <= 3;
}

} // namespace

// The dialog tests reach the widgets through ColorForm and queue replies in a Prompter::Script
// before the click that asks for them. The group box tests read, paint or press a RangeGroupBox
// without ever showing it.
class GroupWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void equalColorsShowOneColor();
    void uncheckingGivesTheSecondButtonTheFirstColor();
    void pickedFirstColorIsFollowedWhileOneColor();
    void cancelledColorDialogChangesNothing();
    void unusedPairsOfTheGroupsScope();
    void listItemSetsBothColors();
    void acceptedThroughThePrompter();

    void groupBoxTexts_data();
    void groupBoxTexts();
    void groupBoxBackground();
    void groupBoxClickedByAnyButton();
};

void GroupWidgetsTest::equalColorsShowOneColor()
{
    // Equal colours are what start the dialog in its one-colour state; with neither a tree nor a
    // node the list stays empty.
    GroupColorSelectionDialog dialog(Qt::red, Qt::red, nullptr, nullptr);
    ColorForm form(dialog);
    QCOMPARE(dialog.objectName(), QString("GroupColorSelectionDialog"));
    QCOMPARE(dialog.windowTitle(), QString("Group Colors"));
    QVERIFY(form.oneColor->isChecked());
    QVERIFY(!form.second->isEnabled());
    QCOMPARE(form.second->styleSheet(), blank);
    QCOMPARE(form.first->styleSheet(), showing(Qt::red));
    QCOMPARE(form.list->count(), 0);
}

void GroupWidgetsTest::uncheckingGivesTheSecondButtonTheFirstColor()
{
    GroupColorSelectionDialog dialog(Qt::red, Qt::red, nullptr, nullptr);
    ColorForm form(dialog);
    form.oneColor->click();
    QVERIFY(!form.oneColor->isChecked());
    QVERIFY(form.second->isEnabled());
    QCOMPARE(form.second->styleSheet(), showing(Qt::red));
    QCOMPARE(dialog.getSecondColor(), QColor(Qt::red));

    // Checking it again makes the second colour the first one.
    Prompter::Script script;
    // The reply must be queued first, because the click itself opens the colour question that
    // takes it.
    script.answer(QColor(Qt::blue));
    form.second->click();
    QCOMPARE(dialog.getSecondColor(), QColor(Qt::blue));
    form.oneColor->click();
    QCOMPARE(dialog.getSecondColor(), QColor(Qt::red));
    QVERIFY(!form.second->isEnabled());
    QCOMPARE(form.second->styleSheet(), blank);
}

void GroupWidgetsTest::pickedFirstColorIsFollowedWhileOneColor()
{
    GroupColorSelectionDialog dialog(Qt::red, Qt::red, nullptr, nullptr);
    ColorForm form(dialog);
    Prompter::Script script;
    script.answer(QColor(Qt::green));
    form.first->click();
    QVERIFY(script.allAnswered());
    QCOMPARE(script.asked[0].kind, Prompter::Question::Kind::Color);
    QCOMPARE(script.asked[0].title, QString("Select Color"));
    // The question's text carries the colour the picker starts from, here "#ff0000".
    QCOMPARE(script.asked[0].text, QColor(Qt::red).name());
    QCOMPARE(dialog.getFirstColor(), QColor(Qt::green));
    QCOMPARE(dialog.getSecondColor(), QColor(Qt::green));
    QCOMPARE(form.first->styleSheet(), showing(Qt::green));
}

void GroupWidgetsTest::cancelledColorDialogChangesNothing()
{
    GroupColorSelectionDialog dialog(Qt::red, Qt::blue, nullptr, nullptr);
    ColorForm form(dialog);
    QVERIFY(!form.oneColor->isChecked());
    Prompter::Script script;
    // An invalid QColor is what a cancelled colour dialog gives back.
    script.answer(QColor());
    form.second->click();
    QCOMPARE(dialog.getFirstColor(), QColor(Qt::red));
    QCOMPARE(dialog.getSecondColor(), QColor(Qt::blue));
    QCOMPARE(form.second->styleSheet(), showing(Qt::blue));
}

void GroupWidgetsTest::unusedPairsOfTheGroupsScope()
{
    // Two groups take the first two palette pairs.
    PlayerTree player("22+", {"AA", "KK"});
    // The group being coloured is groups[0], and its own pair is left out of the list as well: two
    // groups, two pairs missing.
    GroupColorSelectionDialog dialog(Qt::red, Qt::blue, &player.tree, player.groups[0]);
    ColorForm form(dialog);
    QCOMPARE(form.list->count(), int(RangeColorPalette.size()) - 2);
    // The list keeps the palette's order, so with indices 0 and 1 taken its first row holds index
    // 2.
    const QListWidgetItem* item = form.list->item(0);
    QCOMPARE(item->text(), QString());
    const QVariantList pair = item->data(Qt::UserRole).toList();
    QCOMPARE(pair.size(), 2);
    QCOMPARE(pair[0].value<QColor>(), firstOf(RangeColorPalette[2]));
    QCOMPARE(pair[1].value<QColor>(), secondOf(RangeColorPalette[2]));
    QCOMPARE(form.list->iconSize(), QSize(25, 25));
    // The icon runs from the pair's first colour at the top left to its second at the bottom
    // right, so opposite corners of the 25 by 25 image show the two ends.
    const QImage icon = item->icon().pixmap(25, 25).toImage();
    QVERIFY(near(icon.pixelColor(0, 0), firstOf(RangeColorPalette[2])));
    QVERIFY(near(icon.pixelColor(24, 24), secondOf(RangeColorPalette[2])));

    // All sixteen pairs in use: nothing left to offer.
    PlayerTree full("22+", std::vector<std::string>(RangeColorPalette.size(), "AA"));
    GroupColorSelectionDialog used(Qt::red, Qt::blue, &full.tree, full.groups[3]);
    QCOMPARE(ColorForm(used).list->count(), 0);
    // This tree still has unused pairs, yet a null node leaves the list empty.
    GroupColorSelectionDialog noNode(Qt::red, Qt::blue, &player.tree, nullptr);
    QCOMPARE(ColorForm(noNode).list->count(), 0);
}

void GroupWidgetsTest::listItemSetsBothColors()
{
    PlayerTree player("22+", {"AA"});
    GroupColorSelectionDialog dialog(Qt::red, Qt::red, &player.tree, player.groups[0]);
    ColorForm form(dialog);
    QListWidgetItem* item = form.list->item(0);
    // Emitting the signal stands in for a mouse click, so the dialog need not be shown nor the
    // row's position found.
    emit form.list->itemClicked(item);
    // The only group holds index 0, so the first row offers index 1.
    const QColor first = firstOf(RangeColorPalette[1]);
    const QColor second = secondOf(RangeColorPalette[1]);
    // The box was checked at the start because both colours were red. Taking a pair has to uncheck
    // it, as one colour cannot show two.
    QVERIFY(!form.oneColor->isChecked());
    QVERIFY(form.second->isEnabled());
    QCOMPARE(dialog.getFirstColor(), first);
    QCOMPARE(dialog.getSecondColor(), second);
    QCOMPARE(form.first->styleSheet(), showing(first));
    QCOMPARE(form.second->styleSheet(), showing(second));
}

void GroupWidgetsTest::acceptedThroughThePrompter()
{
    GroupColorSelectionDialog dialog(Qt::red, Qt::blue, nullptr, nullptr);
    Prompter::Script script;
    script.act([](QDialog* shown) {
        // Red and blue differ, so the box starts unchecked; this click checks it and replaces blue
        // by red before the dialog is accepted.
        shown->findChild<QCheckBox*>("onlyUseOneColor")->click();
        shown->accept();
        return QVariant();
    });
    QCOMPARE(Prompter::exec(dialog), int(QDialog::Accepted));
    QCOMPARE(dialog.getFirstColor(), QColor(Qt::red));
    QCOMPARE(dialog.getSecondColor(), QColor(Qt::red));
}

void GroupWidgetsTest::groupBoxTexts_data()
{
    QTest::addColumn<int>("number");
    // A comma-separated list of states, applied from left to right, so that a row can also test
    // the way back from a state.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");

    QTest::addRow("numbered") << 3 << "normal"
                              << "3" << false;
    QTest::addRow("edited group") << 0 << "normal"
                                  << "*" << false;
    QTest::addRow("highlighted") << 0 << "highlighted"
                                 << "*" << true;
    // The number 4 is set on the box but gives way to the word "New".
    QTest::addRow("new group") << 4 << "new"
                               << "New" << false;
    QTest::addRow("back to normal") << 2 << "highlighted,normal"
                                    << "2" << false;
}

void GroupWidgetsTest::groupBoxTexts()
{
    QFETCH(int, number);
    QFETCH(QString, state);
    QFETCH(QString, text);
    QFETCH(bool, bold);

    PlayerTree player("22+", {"AA"});
    RangeGroupBox box;
    QCOMPARE(box.getNumber(), -1);
    QCOMPARE(box.textFormat(), Qt::RichText);
    QCOMPARE(box.frameShape(), QFrame::Box);
    box.SetRangeNode(player.groups[0]);
    box.setNumber(number);
    // "normal" is the fall-through case: a word that is neither "highlighted" nor "new" also ends
    // in setNormal().
    for (const QString& step : state.split(',')) {
        if (step == "highlighted")
            box.setHighlighted();
        else if (step == "new")
            box.setNewGroup();
        else
            box.setNormal();
    }
    // Texts and fonts follow at once, without a paint.
    QCOMPARE(box.text(), text);
    // 75 and 50 are the values of QFont::Bold and QFont::Normal on the weight scale that ends at
    // 99.
    QCOMPARE(box.font().weight(), bold ? 75 : 50);
    QCOMPARE(box.font().underline(), bold);
    // The box was given a node above; turning into the new group has to let go of it and of its
    // range.
    QCOMPARE(box.getNode() == nullptr, state == "new");
    QCOMPARE(box.getRange() == nullptr, state == "new");
}

void GroupWidgetsTest::groupBoxBackground()
{
    PlayerTree player("22+", {"AA"});
    const RangeColor color = player.groups[0]->GetColor();
    // A group without a colour would make the pixel checks below meaningless.
    QVERIFY(color.usesColor);
    // The fixed 40 by 40 size makes the sampled points known: (2, 2) lies just inside the top left
    // corner and (38, 38) close to the bottom right one. grab() renders the box without showing
    // it.
    const auto paint = [&](RangeGroupBox& box) {
        box.resize(40, 40);
        return box.grab().toImage();
    };

    RangeGroupBox numbered;
    numbered.SetRangeNode(player.groups[0]);
    numbered.setNumber(3);
    numbered.setNormal();
    const QImage coloured = paint(numbered);
    QVERIFY(near(coloured.pixelColor(2, 2), firstOf(color)));
    QVERIFY(near(coloured.pixelColor(38, 38), secondOf(color)));

    const QColor background = numbered.palette().color(QPalette::Window);
    RangeGroupBox edited;
    edited.SetRangeNode(player.groups[0]);
    edited.setNumber(0);
    // The node is the same coloured one, but with number 0 and the highlight the box shows the
    // plain window background.
    edited.setHighlighted();
    QVERIFY(near(paint(edited).pixelColor(2, 2), background));

    // Reuses the box that was just painted in colour, so a gradient left over from its former node
    // would be found.
    numbered.setNewGroup();
    QVERIFY(near(paint(numbered).pixelColor(2, 2), background));
    QVERIFY(near(paint(numbered).pixelColor(37, 37), background));
}

void GroupWidgetsTest::groupBoxClickedByAnyButton()
{
    RangeGroupBox box;
    QSignalSpy clicked(&box, &RangeGroupBox::clicked);
    // There are presses but no releases: the signal has to come with the press, once for either
    // button.
    QTest::mousePress(&box, Qt::LeftButton);
    QTest::mousePress(&box, Qt::RightButton);
    QCOMPARE(clicked.count(), 2);
}

QTEST_MAIN(GroupWidgetsTest)
#include "GroupWidgetsTest.moc"
