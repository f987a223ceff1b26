#pragma once

#include "common/SaveRefusal.h"
#include "common/WholeFileSave.h"

#include <QByteArray>

#include <sys/stat.h>

#include <functional>
#include <string>

// A save that cannot give the name to a new file without losing what the file was: the name has a second hard link,
// or the new file could not be given the old one's owner and group. The new contents are written into the file itself,
// so its other names, its owner, its group and its mode stay. Its old contents are first copied beside it (a name of
// its own, synced with the folder), so a save cut short at any moment leaves them whole somewhere: in the file, or in
// the copy. A write that fails puts them back; the copy goes once the file holds them again, or once the new contents
// are synced.
//
// `folder` is the opened folder, `name` the file in it as it was looked at (`looked`); `reached` hears each step.
SaveRefusal saveInPlace(int folder, const std::string& name, const struct stat& looked, const QByteArray& data,
                        const std::function<void(SaveStep)>& reached);

// The start of a name for a file made beside `name`, to which six letters or digits are added: the name and `suffix`,
// cut short to stay a name the system takes (never inside a character of several bytes). The new file of a save is
// "name." and six more; the copy kept while it is written in place "name.old-" and six more.
std::string besidePrefix(const std::string& name, const std::string& suffix);
