#pragma once

#include <QString>

namespace ozlet {

// The English message texts and control captions, as named fields of the app state.
struct TextTable {
};

} // namespace ozlet
