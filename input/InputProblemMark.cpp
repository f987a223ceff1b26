#include "input/InputProblemMark.h"

#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>

InputProblemMark::InputProblemMark(QWidget* field, const char* styledClass, std::function<QString()> textOf)
    : QObject(field), field(field), styledClass(styledClass), textOf(std::move(textOf))
{
}

InputProblemMark::InputProblemMark(QLineEdit* field) : InputProblemMark(field, [](const QString& text) { return text; })
{
}

InputProblemMark::InputProblemMark(QLineEdit* field, std::function<QString(const QString&)> valueOf)
    : InputProblemMark(field, "QLineEdit", [field, valueOf = std::move(valueOf)] { return valueOf(field->text()); })
{
    connect(field, &QLineEdit::textEdited, this, &InputProblemMark::clear);
    connect(field, &QLineEdit::textChanged, this, &InputProblemMark::onTextChanged);
}

InputProblemMark::InputProblemMark(QTextEdit* field)
    : InputProblemMark(field, "QTextEdit", [field] { return field->toPlainText(); })
{
    connect(field, &QTextEdit::textChanged, this, &InputProblemMark::onTextChanged);
}

void InputProblemMark::show(const QString& explanation)
{
    if (explanation.isEmpty()) {
        clear();
        return;
    }
    if (!shown) {
        toolTipBefore = field->toolTip();
        styleSheetBefore = field->styleSheet();
    }
    shown = true;
    markedText = textOf();
    field->setToolTip(explanation);
    // The field's own sheet wins over the application's, so the mark shows whatever that one says of the field.
    field->setStyleSheet(styleSheetBefore +
                         QStringLiteral("\n%1 { border: 1px solid #c62828; background-color: #fff0f0; }")
                             .arg(QLatin1String(styledClass)));
    field->setProperty("inputProblem", true);
}

void InputProblemMark::clear()
{
    if (!shown)
        return;
    shown = false;
    field->setToolTip(toolTipBefore);
    field->setStyleSheet(styleSheetBefore);
    field->setProperty("inputProblem", QVariant());
}

void InputProblemMark::onTextChanged()
{
    // Owners rewrite a field in steps (a combo box empties its line before it fills it again): only the text that
    // stands when they are done counts.
    if (shown && textOf() != markedText)
        QTimer::singleShot(0, this, [this] {
            if (textOf() != markedText)
                clear();
        });
}
