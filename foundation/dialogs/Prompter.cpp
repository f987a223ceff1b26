/*
 * Puts message boxes, input, file and colour dialogs before the user, or answers them from a
 * script in a test. While a Script lives, the asking functions hand a Question to scriptedAnswer,
 * which takes the next queued answer and logs what was asked; otherwise they run the real Qt
 * dialog. The pointer `script` switches between the two ways. The severity helpers all go through
 * message(), and scripted and real save names both pass through withTypeExtension, so they end
 * alike.
 */
#include "foundation/dialogs/Prompter.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QMetaEnum>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

#include <memory>

namespace Prompter
{
namespace
{
// Null in normal use. Script's constructor and destructor set and clear it; it does not own the
// object.
Script* script = nullptr;

// The next scripted answer to a question; a question nobody expected ends the test run with its text.
QVariant scriptedAnswer(Question question, QDialog* dialog)
{
    // Callers must have checked that a script is active. qFatal ends the program here, so a
    // missing answer cannot leave a test waiting at a dialog.
    if (script->answers.empty())
        qFatal("Prompter: unanswered question \"%s\": %s", qPrintable(question.title), qPrintable(question.text));
    // Taken off the queue before its action runs: a question asked from inside the action then
    // gets the following answer, not this one again.
    Answer next = std::move(script->answers.front());
    script->answers.pop_front();
    script->asked.push_back(question);
    const QVariant answer = next.action ? next.action(dialog) : next.value;
    script->asked.back().answer = answer;
    return answer;
}

QStringList buttonTexts(const Message& message)
{
    // Standard buttons by their enumerator names ("Yes", "Cancel"), then the named ones.
    const QMetaEnum names = QMetaEnum::fromType<QMessageBox::StandardButtons>();
    QStringList texts;
    // Each standard button is one bit, so doubling visits them in order of value, whatever order
    // the caller combined them in: Cancel | Yes gives "Yes", "Cancel".
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1)
        if (message.buttons & bit)
            texts << QString::fromLatin1(names.valueToKey(int(bit)));
    return texts + message.namedButtons;
}

// Leaves the named buttons empty, so the real box returns a standard button's value and the cast
// below holds.
QMessageBox::StandardButton standardBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    Message box;
    box.icon = icon;
    box.title = title;
    box.text = text;
    box.buttons = buttons;
    box.defaultButton = defaultButton;
    return static_cast<QMessageBox::StandardButton>(message(parent, box));
}
}

Script::Script()
{
    // One script at a time: a second would replace the first, and its end would clear the pointer
    // for both. The check exists only in builds with assertions.
    Q_ASSERT(!script);
    script = this;
}

Script::~Script()
{
    script = nullptr;
}

Script* activeScript()
{
    return script;
}

// Returns the standard button's value when there are no named buttons. With named buttons it
// returns the index of the clicked one, or -1 when something else closed the box. A scripted
// answer is returned as its integer, so a test must give it in the same terms.
int message(QWidget* parent, const Message& request)
{
    Message message = request;
    // Filled in before the question is recorded, so the log lists the Ok button the user would
    // see.
    if (message.buttons == QMessageBox::NoButton && message.namedButtons.isEmpty())
        message.buttons = QMessageBox::Ok;
    const Question asked{Question::Kind::Message, message.title, message.text, buttonTexts(message), {}};
    // A plain answer needs no box.
    if (script && (script->answers.empty() || !script->answers.front().action))
        return scriptedAnswer(asked, nullptr).toInt();

    // On the heap, because a scripted action may show the box and leave it open after this
    // function returns.
    auto* box = new QMessageBox(message.icon, message.title, message.text, message.buttons, parent,
                                Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | message.extraFlags);
    box->setTextFormat(message.textFormat);
    box->setInformativeText(message.informativeText);
    if (!message.windowIcon.isNull())
        box->setWindowIcon(message.windowIcon);
    if (!message.iconPixmap.isNull())
        box->setIconPixmap(message.iconPixmap);
    if (message.defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(message.defaultButton);
    if (message.escapeButton != QMessageBox::NoButton)
        box->setEscapeButton(message.escapeButton);
    std::vector<QPushButton*> named;
    for (const QString& text : message.namedButtons)
        named.push_back(box->addButton(text, QMessageBox::ActionRole));
    // Runs after the standard default is set, so a named default wins where both are given. An
    // index outside the list is passed over.
    if (message.defaultNamedButton >= 0 && message.defaultNamedButton < int(named.size()))
        box->setDefaultButton(named[message.defaultNamedButton]);
    if (message.escapeNamedButton >= 0 && message.escapeNamedButton < int(named.size()))
        box->setEscapeButton(named[message.escapeNamedButton]);

    if (script) {
        // The action sees the box as the user would; one it shows stays open until it is closed.
        const int answer = scriptedAnswer(asked, box).toInt();
        // A box still on screen deletes itself when closed; one that is hidden would have no later
        // close to do so and is deleted here.
        if (box->isVisible())
            box->setAttribute(Qt::WA_DeleteOnClose);
        else
            delete box;
        return answer;
    }
    // From here on the box is run modally and is released on whichever return is taken.
    const std::unique_ptr<QMessageBox> owner(box);
    const int result = box->exec();
    if (named.empty())
        return result;
    // What exec() returns for a custom button does not tell which one it was, so the clicked
    // pointer is compared instead. With "Keep" and "Drop", clicking "Drop" gives 1.
    for (std::size_t i = 0; i < named.size(); ++i)
        if (box->clickedButton() == named[i])
            return int(i);
    return -1;
}

QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return standardBox(parent, QMessageBox::Warning, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return standardBox(parent, QMessageBox::Critical, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    return standardBox(parent, QMessageBox::Information, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return standardBox(parent, QMessageBox::Question, title, text, buttons, defaultButton);
}

// Cancelling and accepting an empty field both return an empty string; `ok`, which may be null,
// tells them apart.
QString getText(QWidget* parent, const TextRequest& request, bool* ok)
{
    if (script) {
        const QVariant answer =
            scriptedAnswer({Question::Kind::Text, request.title, request.label, {request.text}, {}}, nullptr);
        // An invalid QVariant plays the part of Cancel, while a valid empty string is an accepted
        // empty text.
        if (ok)
            *ok = answer.isValid();
        return answer.toString();
    }

    QInputDialog dialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.label);
    dialog.setTextValue(request.text);
    dialog.setTextEchoMode(request.echoMode);
    // An empty okText keeps Qt's own caption.
    if (!request.okText.isEmpty())
        dialog.setOkButtonText(request.okText);
    if (!request.windowIcon.isNull())
        dialog.setWindowIcon(request.windowIcon);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    return accepted ? dialog.textValue() : QString();
}

// Follows getText in its results: an empty string on cancelling, with `ok` telling whether the
// user accepted.
QString getItem(QWidget* parent, const ItemRequest& request, bool* ok)
{
    if (script) {
        const QVariant answer =
            scriptedAnswer({Question::Kind::Item, request.title, request.label, request.items, {}}, nullptr);
        if (ok)
            *ok = answer.isValid();
        return answer.toString();
    }

    QInputDialog dialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.label);
    dialog.setComboBoxItems(request.items);
    dialog.setComboBoxEditable(request.editable);
    // The items are already in place, so the text finds its entry to select. An index outside the
    // list, such as -1, leaves the dialog's own selection.
    if (request.current >= 0 && request.current < request.items.size())
        dialog.setTextValue(request.items.at(request.current));
    if (!request.windowIcon.isNull())
        dialog.setWindowIcon(request.windowIcon);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    return accepted ? dialog.textValue() : QString();
}

QString getOpenFileName(QWidget* parent, const FileRequest& request)
{
    // An invalid scripted answer becomes an empty string, the same result as a cancelled dialog.
    if (script)
        return scriptedAnswer({Question::Kind::OpenFile, request.caption, request.directory, {request.filter}, {}},
                              nullptr)
            .toString();
    const std::unique_ptr<QFileDialog> dialog = fileDialog(parent, request, QFileDialog::AcceptOpen);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

QString getSaveFileName(QWidget* parent, const FileRequest& request)
{
    if (script) {
        // The answer is a list: the path, then optionally the name filter the user is supposed to
        // have chosen.
        const QStringList typed =
            scriptedAnswer({Question::Kind::SaveFile, request.caption, request.directory, {request.filter}, {}},
                           nullptr)
                .toStringList();
        // value(0) gives an empty string on an empty list, so both an empty list and an empty path
        // mean cancelled.
        if (typed.value(0).isEmpty())
            return QString();
        // Without a chosen filter the first one counts: for "A (*.a);;B (*.b)" the path "x"
        // becomes "x.a".
        return withTypeExtension(typed[0], typed.size() > 1 ? typed[1] : request.filter.section(";;", 0, 0));
    }
    const std::unique_ptr<QFileDialog> dialog = fileDialog(parent, request, QFileDialog::AcceptSave);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    // A name that already received its suffix from the dialog contains a dot and passes unchanged.
    return withTypeExtension(dialog->selectedFiles().constFirst(), dialog->selectedNameFilter());
}

std::unique_ptr<QFileDialog> fileDialog(QWidget* parent, const FileRequest& request, QFileDialog::AcceptMode mode)
{
    auto dialog = std::make_unique<QFileDialog>(parent, request.caption, request.directory, request.filter);
    dialog->setAcceptMode(mode);
    // Saving accepts a name that does not exist yet; opening demands one existing file.
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (mode == QFileDialog::AcceptSave) {
        // The dialog adds the chosen type's extension itself, before it asks whether to replace a file of that name.
        QFileDialog* shown = dialog.get();
        // Captures the plain pointer, since ownership moves to the caller on return. The
        // connection has the dialog as its context and ends with it.
        const auto followType = [shown](const QString& filter) { shown->setDefaultSuffix(typeExtension(filter)); };
        // Called once by hand because filterSelected reports later choices, not the filter
        // selected at the start.
        followType(dialog->selectedNameFilter());
        QObject::connect(shown, &QFileDialog::filterSelected, shown, followType);
    }
    // Qt's own dialog shows the types in a box a few letters wide, and its columns' titles as wide as sample values;
    // a dialog of the desktop sizes itself.
    if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        types->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        types->setMinimumWidth(types->sizeHint().width());
    }
    if (auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = files->header();
        // Sections are only widened: one already broader than its title keeps its width.
        for (int column = 0; column < header->count(); ++column)
            header->resizeSection(column, std::max(header->sectionSize(column), header->sectionSizeHint(column)));
    }
    return dialog;
}

QString typeExtension(const QString& nameFilter)
{
    // The patterns stand in the filter's last brackets: "Velmarquint Analysis (Scenarios) Files (*.vqa)".
    const int open = nameFilter.lastIndexOf('(');
    const int close = nameFilter.lastIndexOf(')');
    // Text without a proper pair of brackets is read as bare patterns, so "*.txt" alone gives
    // "txt".
    const QString patterns = open >= 0 && close > open ? nameFilter.mid(open + 1, close - open - 1) : nameFilter;
    for (const QString& pattern : patterns.split(' ', Qt::SkipEmptyParts)) {
        const QString extension = pattern.startsWith("*.") ? pattern.mid(2) : QString();
        // Wildcard extensions name no definite ending and are skipped: "Images (*.* *.png)" gives
        // "png", and "All (*)" gives nothing.
        const bool wild = extension.contains('*') || extension.contains('?') || extension.contains('[');
        if (!extension.isEmpty() && !wild)
            return extension;
    }
    return QString();
}

QString withTypeExtension(const QString& path, const QString& nameFilter)
{
    const QString extension = typeExtension(nameFilter);
    const QFileInfo file(path);
    // Only the file's own name is searched for a dot: "/a.b/hand" still gets an extension, while
    // "hand.v2" stays as typed. An existing directory is left alone too.
    if (path.isEmpty() || extension.isEmpty() || file.fileName().contains('.') || file.isDir())
        return path;
    return path + '.' + extension;
}

QColor getColor(QWidget* parent, const QColor& initial, const QString& title,
                QColorDialog::ColorDialogOptions options)
{
    // An invalid answer converts to an invalid QColor, which is also what the real dialog returns
    // on cancelling.
    if (script)
        return scriptedAnswer({Question::Kind::Color, title, initial.name(), {}, {}}, nullptr).value<QColor>();
    return QColorDialog::getColor(initial, parent, title, options);
}

// Runs a caller's own dialog; under a script its action can operate the widgets while the dialog
// is open.
int exec(QDialog& dialog)
{
    if (!script)
        return dialog.exec();

    // The dialog runs for real, so it lays itself out and shows; the answer closes it from inside its event loop.
    QTimer::singleShot(0, &dialog, [&dialog] {
        const QVariant answer =
            scriptedAnswer({Question::Kind::Dialog, dialog.windowTitle(), dialog.objectName(), {}, {}}, &dialog);
        // If the action closed the dialog itself, its result stands. Otherwise a valid answer
        // becomes the result code, and an invalid one closes the dialog with the result it already
        // holds; without this exec() would not return.
        if (dialog.isVisible())
            dialog.done(answer.isValid() ? answer.toInt() : dialog.result());
    });
    return dialog.exec();
}
}
