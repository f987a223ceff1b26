#pragma once

#include <QWidget>

// A section header for forms: the caption on a shaded band between a dark top edge and a grey bottom line.
class HorizontalLineHeader : public QWidget
{
    Q_OBJECT

public:
    HorizontalLineHeader(const QString& caption, QWidget* parent);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption;
    int topMargin = 5;
    int bottomMargin = 5;
    int textIndent = 20;
};
