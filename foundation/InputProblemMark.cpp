#include "foundation/InputProblemMark.h"

#include "foundation/look/TextContrast.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace {

constexpr const char* markColor = "#c62828";
constexpr const char* markBackground = "#fff0f0";

// Room beside the note's text inside its own frame.
int notePadding(const QWidget& widget)
{
    return widget.fontMetrics().horizontalAdvance(QLatin1Char(' '));
}

} // namespace

InputProblemMark::InputProblemMark(QWidget* field, const char* styledClass, std::function<QString()> textOf)
    : QObject(field), field(field), styledClass(styledClass), textOf(std::move(textOf))
{
    // A combo box sizes its line with itself: the line's resizes move everything.
    field->installEventFilter(this);
}

QWidget* InputProblemMark::framer() const
{
    auto* box = qobject_cast<QComboBox*>(field->parentWidget());
    return box && box->lineEdit() == field ? box : field;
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
    field->viewport()->installEventFilter(this);
    connect(field, &QTextEdit::textChanged, this, &InputProblemMark::onTextChanged);
}

void InputProblemMark::show(const QString& explanation, const QString& noteText)
{
    if (explanation.isEmpty()) {
        clear();
        return;
    }
    if (!shown) {
        toolTipBefore = field->toolTip();
        styleSheetBefore = field->styleSheet();
        if (auto* line = qobject_cast<QLineEdit*>(field))
            rightMarginBefore = line->textMargins().right();
    }
    shown = true;
    markedText = textOf();
    this->noteText = noteText;
    this->explanation = explanation;
    field->setToolTip(explanation);
    if (framer() == field) {
        // The field's own sheet wins over the application's, so the mark shows whatever that one says of the field.
        // With the text's colour for the mark's background: the palette's could be as pale as the mark.
        field->setStyleSheet(styleSheetBefore +
                             QStringLiteral("\n%1 { border: 1px solid %2; background-color: %3; color: %4; }")
                                 .arg(QLatin1String(styledClass), QLatin1String(markColor),
                                      QLatin1String(markBackground),
                                      readableTextOn(QColor(QLatin1String(markBackground))).name()));
    } else {
        if (!frameOverlay) {
            frameOverlay = new QFrame(framer());
            frameOverlay->setObjectName("inputProblemFrame");
            frameOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
            frameOverlay->setStyleSheet(
                QStringLiteral("#inputProblemFrame { border: 1px solid %1; background: transparent; }")
                    .arg(QLatin1String(markColor)));
        }
        frameOverlay->setGeometry(framer()->rect());
        frameOverlay->show();
        frameOverlay->raise();
    }
    field->setProperty("inputProblem", true);
    placeNote();
}

void InputProblemMark::clear()
{
    if (!shown)
        return;
    shown = false;
    noteText.clear();
    explanation.clear();
    field->setToolTip(toolTipBefore);
    if (framer() == field)
        field->setStyleSheet(styleSheetBefore);
    if (frameOverlay)
        frameOverlay->hide();
    field->setProperty("inputProblem", QVariant());
    placeNote();
}

void InputProblemMark::clearWithin(const QWidget& root)
{
    for (InputProblemMark* mark : root.findChildren<InputProblemMark*>())
        mark->clear();
}

bool InputProblemMark::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && shown) {
        if (frameOverlay)
            frameOverlay->setGeometry(framer()->rect());
        placeNote();
    }
    return QObject::eventFilter(watched, event);
}

void InputProblemMark::placeNote()
{
    auto* line = qobject_cast<QLineEdit*>(field);
    auto* box = qobject_cast<QTextEdit*>(field);
    if (!shown || noteText.isEmpty()) {
        if (note)
            note->hide();
        if (line)
            line->setTextMargins(line->textMargins().left(), line->textMargins().top(), rightMarginBefore,
                                 line->textMargins().bottom());
        return;
    }
    QWidget* host = box ? box->viewport() : field;
    if (!note) {
        note = new QLabel(host);
        note->setObjectName("inputProblemNote");
        // Part of the field's face: clicks and the pointer's rest belong to the field.
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        note->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2; border-left: 1px solid %1; }")
                                .arg(QLatin1String(markColor), QLatin1String(markBackground)));
    }
    const int padding = notePadding(*host);
    const int frame = line ? host->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, host) : 0;
    const QRect inside = host->rect().adjusted(frame, frame, -frame, -frame);
    // The typed text keeps at least two fifths of a line field and the text box all but one line.
    const int room = line ? inside.width() * 3 / 5 : inside.width();
    // A pixel to spare: eliding measures the text a little wider than its advance at times.
    const int width = std::min(note->fontMetrics().horizontalAdvance(noteText) + 2 * padding + 2, room);
    note->setText(note->fontMetrics().elidedText(noteText, Qt::ElideRight, width - 2 * padding));
    // A note cut to its room stands whole atop the tooltip.
    field->setToolTip(note->text() == noteText ? explanation : noteText + QStringLiteral("\n\n") + explanation);
    note->setIndent(padding);
    note->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int height = line ? inside.height() : note->fontMetrics().height() + 2 * frame + padding / 2;
    note->setGeometry(inside.right() + 1 - width, inside.bottom() + 1 - height, width, height);
    if (line)
        line->setTextMargins(line->textMargins().left(), line->textMargins().top(), rightMarginBefore + width,
                             line->textMargins().bottom());
    note->show();
    note->raise();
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
