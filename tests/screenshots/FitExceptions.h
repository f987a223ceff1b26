#pragma once
// The known misfits the text-fit check lets pass: one "scene widget" pair a line, "*" for every widget of a scene;
// "#" starts a comment.

#include <QString>

#include <set>
#include <utility>

class FitExceptions
{
public:
    // Reads the list; a line that is not one or two words, or a file that cannot be read, fails with the reason.
    static FitExceptions parse(const QString& text, QString* error);
    static FitExceptions read(const QString& path, QString* error);

    bool excuses(const QString& scene, const QString& widget) const;

private:
    std::set<std::pair<QString, QString>> known;
};
