#pragma once

#include <QByteArray>

// How much of the version reply is read: its first line is all that counts.
constexpr int maximumVersionReplyHead = 4096;

// The newest version named by the start of a version reply: its first line, blanks around it ignored, when that is
// a finite plain decimal number ("1.20206"); anything else ("abc", "inf", "1e3", an HTML page, nothing) gives 0.
float newestVersionFromReply(const QByteArray& replyHead);
