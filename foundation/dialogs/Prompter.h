#pragma once

#include <QColor>
#include <QColorDialog>
#include <QFileDialog>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

// The one path for every modal question and every modal dialog of ours. Under test a script answers in place of the
// user: nothing blocks, and a question nobody answered fails the test at once.
namespace Prompter
{
// A message box. With `namedButtons` the box shows those buttons (in that order, after any standard buttons) and the
// answer is the index of the one chosen (-1 for none); otherwise it is the StandardButton chosen. A box with no
// buttons at all gets Ok.
struct Message
{
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::StandardButtons buttons = QMessageBox::NoButton;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
    QStringList namedButtons;   // custom buttons, answered by index
    int defaultNamedButton = -1;
    int escapeNamedButton = -1;
    Qt::TextFormat textFormat = Qt::AutoText;
    Qt::WindowFlags extraFlags;  // e.g. Qt::WindowStaysOnTopHint
    QIcon windowIcon;
    QPixmap iconPixmap;  // in place of the icon, as in an about box
};

// A line of text asked with an input dialog. An empty okText keeps Qt's own label.
struct TextRequest
{
    QString title;
    QString label;
    QString text;
    QString okText;
    QIcon windowIcon;
    QLineEdit::EchoMode echoMode = QLineEdit::Normal;
};

// A choice from a list, asked with an input dialog.
struct ItemRequest
{
    QString title;
    QString label;
    QStringList items;
    int current = 0;
    bool editable = false;
    QIcon windowIcon;
};

struct FileRequest
{
    QString caption;
    QString directory;
    QString filter;
};

// What the user did; `answer` is what the call returned.
struct Question
{
    enum class Kind { Message, Text, OpenFile, SaveFile, Color, Dialog, Item };
    Kind kind = Kind::Message;
    QString title;
    QString text;
    QStringList options;  // button texts, file filter, ...
    QVariant answer;
};

// Answers questions under test. A value answers directly; an action gets the dialog (the message box as the user would
// see it, null for the other questions that have no dialog of ours) and returns the answer: for a dialog of ours it
// may accept or reject it itself; a message box it shows stays open until it is closed.
struct Answer
{
    QVariant value;
    std::function<QVariant(QDialog*)> action;
};

class Script
{
public:
    Script();
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    void answer(const QVariant& value) { answers.push_back({value, {}}); }
    void act(std::function<QVariant(QDialog*)> action) { answers.push_back({{}, std::move(action)}); }
    bool allAnswered() const { return answers.empty(); }

    std::deque<Answer> answers;
    std::vector<Question> asked;
};

// The script in force, or null when a person answers.
Script* activeScript();

int message(QWidget* parent, const Message& message);
QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The text entered, or false in `ok` when the user cancelled.
QString getText(QWidget* parent, const TextRequest& request, bool* ok);

// The item chosen, or false in `ok` when the user cancelled. Under test the answer is the item's text.
QString getItem(QWidget* parent, const ItemRequest& request, bool* ok);

// A file name, empty when the user cancelled. A name saved under carries the extension of the file type chosen where
// the name typed has none. Under test the answer is the name typed, in the request's first type, or a list of the
// name and the type chosen.
QString getOpenFileName(QWidget* parent, const FileRequest& request);
QString getSaveFileName(QWidget* parent, const FileRequest& request);

// The dialog those questions show a person: the request's caption, folder and types, to open an existing file or to
// save one, as wide as its longest type needs (a type box that cuts the types leaves them unreadable).
std::unique_ptr<QFileDialog> fileDialog(QWidget* parent, const FileRequest& request, QFileDialog::AcceptMode mode);

// The extension a file type of a filter names ("vqa" of "Analysis Files (*.vqa)"); empty where it takes every file.
QString typeExtension(const QString& nameFilter);
// The path with the type's extension added where the file's own name has none (no dot in it) and it names no folder.
QString withTypeExtension(const QString& path, const QString& nameFilter);

// A colour, invalid when the user cancelled.
QColor getColor(QWidget* parent, const QColor& initial, const QString& title,
                QColorDialog::ColorDialogOptions options = {});

// Runs one of our own dialogs modally; its result.
int exec(QDialog& dialog);
}
