#pragma once

#include <QString>
#include <QUrl>

// The product's web host, scheme and host ("https://velmarquint.example"), chosen when the program is built
// (VQ_WEB_HOST). Every address the programs ask for is built from it. Empty unless set: the programs then send
// nothing at all.
QUrl webHost();

// Whether requests may go to `host`: an https address with a host and nothing after it, or a plain http address of
// this machine (the tests' stubs). Anything else is refused before a request is made.
bool isUsableWebHost(const QUrl& host);

// `host` with `path` ("/Downloadables/version.php"); empty when the host is not usable.
QUrl webAddress(const QUrl& host, const QString& path);
