#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QWidget>

class QLabel;

// A balloon with a rich-text hint. The caller places, sizes and shows it; it closes itself at its timeout or when
// clicked, and is deleted when it closes.
class HintTooltip : public QWidget
{
    Q_OBJECT

public:
    HintTooltip(const QString& text, QWidget* parent, int timeoutMilliseconds);

    // Whether the user's options allow hints (default yes).
    static bool areHintTooltipsEnabled();

    // Chooses the translucent or the opaque form before showing, and a height that holds the whole text.
    void setVisible(bool visible) override;

public slots:
    void timeout();
    void SetCloseByClick(bool closeByClick);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* label;
    QString text;
    QLinearGradient backgroundGradient;
    QColor topColor;
    QColor bottomColor;
    int margin;
    bool closeByClick;
};
