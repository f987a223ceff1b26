#pragma once
// A program started from another folder than its own: the working folder changed for as long as the object lives.

#include <QDir>
#include <QString>

class WorkingFolder
{
public:
    explicit WorkingFolder(const QString& folder) : before(QDir::currentPath()) { changed = QDir::setCurrent(folder); }
    ~WorkingFolder() { QDir::setCurrent(before); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    bool changed = false;

private:
    QString before;
};
