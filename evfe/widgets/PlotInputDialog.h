#pragma once

#include <QDialog>
#include <QStringList>

class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QWidget;

// Asks what an EV plot shows: the varied quantity, the computed one, the variants and the range. It knows only the
// texts it is given.
class PlotInputDialog : public QDialog
{
    Q_OBJECT

public:
    // The form's size with the help and its height without; a larger font makes the dialog larger.
    static constexpr int kWidth = 436;
    static constexpr int kHeightWithHelp = 526;
    static constexpr int heightWithoutHelp = 410;

    PlotInputDialog(QWidget* parent, bool showHelp);

    void setXAxisVariables(const QStringList& texts);
    void setYAxisVariables(const QStringList& texts);
    void setVariants(const QStringList& texts);
    void setIterateTo(float value);

    QString xAxisVariable() const;
    QString yAxisVariable() const;
    QStringList selectedVariants() const;
    double iterateFrom() const;
    double iterateTo() const;
    double stepSize() const;
    bool showsHelp() const { return showHelp; }

public slots:
    void checkIfBothSelected();
    void onHideHelpButton();
    // Refuses a range with nothing in it (reversed or of no width), saying so; the dialog stays open.
    void accept() override;

private:
    void setupUi();
    void fitSize();

    bool showHelp;
    QListWidget* xaxisVariableList = nullptr;
    QListWidget* yaxisVariableList = nullptr;
    QListWidget* variantList = nullptr;
    QDoubleSpinBox* iterateFromBox = nullptr;
    QDoubleSpinBox* iterateToBox = nullptr;
    QDoubleSpinBox* stepSizeBox = nullptr;
    QPushButton* okButton = nullptr;
    QWidget* explanationWidget = nullptr;
    QScrollArea* explanationArea = nullptr;
};
