#pragma once

#include <QString>

// The support e-mail address that messages name and link to, chosen when the program is built
// (VQ_SUPPORT_ADDRESS). Checked at configure time to be a plain address, so it can stand in rich text as it is.
QString supportAddress();
