#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QTextEdit;
class QWidget;

// Tells the user what a field left out of the text just typed: the frame turns red and the tooltip names the parts
// and why, until the text changes: at once by an edit, once the program is done by a new value it sets. The field
// keeps the property "inputProblem" while marked.
class InputProblemMark : public QObject
{
    Q_OBJECT

public:
    explicit InputProblemMark(QLineEdit* field);
    // A mark that stands while the field's value, `valueOf` of its text, stays: a rewrite of the same value in another
    // form keeps it.
    InputProblemMark(QLineEdit* field, std::function<QString(const QString&)> valueOf);
    explicit InputProblemMark(QTextEdit* field);

    // Marks the text the field shows now; an empty explanation clears the mark.
    void show(const QString& explanation);
    void clear();
    bool isShown() const { return shown; }

private:
    InputProblemMark(QWidget* field, const char* styledClass, std::function<QString()> textOf);
    void onTextChanged();

    QWidget* field;
    const char* styledClass;
    std::function<QString()> textOf;
    bool shown = false;
    QString markedText;
    QString toolTipBefore;
    QString styleSheetBefore;
};
