#pragma once

#include <QString>

namespace ozlet {

// The artwork of the contact actions pop-up and the unread heads, by file name.
QString contactActionsArt(const char* file);

// The artwork lives in the static library, so the panels register it before first use.
void initContactActionsArt();

} // namespace ozlet
