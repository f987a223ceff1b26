#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QTextEdit;
class QWidget;

// Tells the user what a field left out of the text just typed: the frame turns red, a note on the field names the
// parts in short and the tooltip names each with its reason, until the text changes: at once by an edit, once the
// program is done by a new value it sets; a restore of a whole state clears every mark (clearWithin). The field keeps
// the property "inputProblem" while marked.
class InputProblemMark : public QObject
{
    Q_OBJECT

public:
    explicit InputProblemMark(QLineEdit* field);
    // A mark that stands while the field's value, `valueOf` of its text, stays: a rewrite of the same value in another
    // form keeps it.
    InputProblemMark(QLineEdit* field, std::function<QString(const QString&)> valueOf);
    explicit InputProblemMark(QTextEdit* field);

    // Marks the text the field shows now; an empty explanation clears the mark. A note, when given, stands at the
    // right end of the field (cut to the room there, and then the tooltip names it whole above the explanation).
    void show(const QString& explanation, const QString& note = QString());
    void clear();
    bool isShown() const { return shown; }

    // Clears the mark of every field inside `root`: its values were set again as a whole.
    static void clearWithin(const QWidget& root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputProblemMark(QWidget* field, const char* styledClass, std::function<QString()> textOf);
    void onTextChanged();
    void placeNote();
    // The widget that draws the field's frame: a combo box for its line, else the field itself.
    QWidget* framer() const;

    QWidget* field;
    const char* styledClass;
    std::function<QString()> textOf;
    bool shown = false;
    QString markedText;
    QString explanation;
    QString toolTipBefore;
    QString styleSheetBefore;
    QString noteText;
    QPointer<QLabel> note;
    // Drawn over a combo box, which draws its line's frame itself.
    QPointer<QFrame> frameOverlay;
    int rightMarginBefore = 0;
};
