#include "app/Velmarquint.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QTextStream>

Velmarquint::Velmarquint(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    setupUi();
    retranslateUi();
    loadStyleSheet();
}

void Velmarquint::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("VelmarquintClass");
    resize(1432, 1036);
    setMinimumSize(874, 450);
    QIcon icon;
    icon.addFile(":/velmarquint-Logo-small.png", QSize(), QIcon::Normal, QIcon::Off);
    setWindowIcon(icon);
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setStyleSheet("#centralWidget,#VelmarquintClass\n{\n\tbackground-color:rgba(253,253,253,255);\n}");
    centralWidget = new QWidget(this);
    centralWidget->setObjectName("centralWidget");
    setCentralWidget(centralWidget);
}

void Velmarquint::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("VelmarquintClass", "Velmarquint"));
}

void Velmarquint::loadStyleSheet()
{
    QFile file(":/style.qss");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    const QString styleSheet = stream.readAll();
    file.close();
    qApp->setStyleSheet(styleSheet);
}
